// Character and paragraph attributes of rich text, as the rich edit reports and takes them and
// as the font dialog edits them.
#pragma once

#include <string>

namespace kestrel::platform {

struct TextAttributes {
    std::string Name;  // face name; empty when a selection mixes faces
    int Size = 0;      // points; 0 when a selection mixes sizes
    bool Bold = false;       // each style is true only when the whole selection has it
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TextAttributes& o) const {
        return Name == o.Name && Size == o.Size && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline;
    }
};

enum class ParagraphAlignment { Left, Center, Right };

// Indents in whole points (the control's twips divided by 20, rounded toward zero).
struct ParagraphAttributes {
    ParagraphAlignment Alignment = ParagraphAlignment::Left;
    int FirstIndent = 0;  // first line, from the left edge of the text
    int LeftIndent = 0;   // the other lines, relative to the first line
    int RightIndent = 0;  // from the right edge of the text
};

}  // namespace kestrel::platform
