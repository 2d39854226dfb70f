// The rich edit control ("RichEdit20A" of riched20.dll): multi-line rich text with both scroll
// bars always shown, tabs and Enter taken as text, the selection kept visible without focus.
// Positions are character positions; a paragraph end counts as one character.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "model/text/text_file.h"
#include "platform/control.h"
#include "platform/mouse.h"
#include "platform/text_attributes.h"

namespace kestrel::platform {

// How a document is read or written. Auto reads rich text when the data begins with "{\rtf"
// and plain text otherwise; it writes rich text.
enum class TextFormat { Auto, RichText, PlainText };

class RichEdit : public Control {
public:
    RichEdit(Component* owner, Control* parent);

    // The whole text as plain text, paragraphs ending in "\r\n". Setting it replaces the
    // document with that plain text (never interpreted as rich text) and clears Modified.
    std::string Text();
    // The length of Text(), without making it.
    int TextLength();
    void SetText(const std::string& text);
    void Clear() { SetText(std::string()); }

    // How the lines of a plain-text document end in its file.
    enum class LineEnds { CRLF, LF, CR };

    // Replace the document with the file's contents, or write the document to the file. Both
    // clear Modified. Raise std::runtime_error naming the file and the failed step. An existing
    // file is written into, so that it keeps its attributes, permissions and the links to it,
    // with a copy of it beside it meanwhile: a failed write leaves the old file whole. A
    // read-only file is refused. A plain-text file is written with the line ends of the plain-text file
    // last loaded when that used LF alone or CR alone throughout, with CR LF otherwise, so that
    // a document saved unchanged is byte for byte the file it was loaded from.
    void LoadFromFile(const std::string& path, TextFormat format = TextFormat::Auto);
    void SaveToFile(const std::string& path, TextFormat format = TextFormat::RichText);
    LineEnds FileLineEnds() const { return lineEnds_; }
    // The encoding of plain-text files: the one the last plain-text file loaded was read in (by
    // its byte-order mark, else UTF-8 when its bytes are well-formed UTF-8, else the system code
    // page), UTF-8 for a document made otherwise. SaveToFile writes plain text in it, and raises
    // EncodingRefused, writing nothing, when the document holds a character it cannot hold.
    text::TextFileEncoding PlainTextEncoding() const { return encoding_; }
    void SetPlainTextEncoding(text::TextFileEncoding encoding) { encoding_ = encoding; }
    struct EncodingRefused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The document as the bytes SaveToFile would write (with CR LF line ends; plain text in
    // UTF-8), and its inverse. Reading in replaces a long document by first replacing the control's window
    // with a new one (Handle() changes).
    std::string StreamOut(TextFormat format);
    void StreamIn(const std::string& data, TextFormat format);

    // How far reading a document in has got: `done` of its `total` bytes taken in. Plain text
    // of over a megabyte is read and laid out piece by piece, and told of after each piece;
    // other documents are told of for each hundredth read, and the control lays them out once
    // it has read all: the report of the last bytes says so (`layingOut`).
    struct LoadProgress {
        size_t done;
        size_t total;
        bool layingOut;
    };
    // Told during StreamIn (and so LoadFromFile and SetText) as the document goes in. It may
    // repaint windows but must not change the control; what it raises stops nothing (it is not
    // told again).
    std::function<void(const LoadProgress&)> OnLoadProgress;

    bool Modified();
    void SetModified(bool modified);

    int SelStart();
    void SetSelStart(int position);  // collapses the selection there
    int SelLength();
    void SetSelLength(int length);   // from SelStart
    void SelectAll();
    std::string SelText();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // On: lines wrap at the window's width; off: they scroll horizontally.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);

    // Character attributes of the selection (of the insertion point when nothing is selected).
    TextAttributes SelAttributes();
    // Sets the face (its first 31 characters), size and all three styles; an empty name or a
    // size of 0 leaves that attribute as it is.
    void SetSelAttributes(const TextAttributes& attributes);
    void SetSelFontName(const std::string& name);
    void SetSelFontSize(int points);
    void SetSelBold(bool on);
    void SetSelItalic(bool on);
    void SetSelUnderline(bool on);

    // Attributes of the paragraph that holds the selection's start; setters act on every
    // paragraph of the selection.
    ParagraphAttributes Paragraph();
    void SetAlignment(ParagraphAlignment alignment);
    void SetFirstIndent(int points);
    void SetLeftIndent(int points);
    void SetRightIndent(int points);

    bool CanUndo();
    void Undo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    // Prints the document on `printer` (a printer DC, for instance from PrintDialog) as one job
    // called `title`, one page after another. Raises when the job cannot be started.
    void Print(const std::string& title, HDC printer);

    // The formatting rectangle in client coordinates: the text is laid out inside it.
    RECT FormatRect();
    void SetFormatRect(const RECT& rect);

    // EN_SELCHANGE: the selection moved or changed size.
    std::function<void()> OnSelectionChange;
    // EN_CHANGE: the text changed.
    std::function<void()> OnChange;
    // A mouse button was released over the text (client coordinates).
    MouseButtonEvent OnMouseUp;
    // The context-menu key or Shift+F10 was typed in the text; with a handler the control takes
    // the key no further.
    std::function<void()> OnContextKey;
    // The control's size changed (the control then lays its text out in its whole client area
    // again, forgetting a formatting rectangle that was set).
    std::function<void()> OnResize;

protected:
    void CreateHandle() override;
    void Resized() override;
    void OnCommandNotify(WORD code) override;
    LRESULT OnNotify(NMHDR* header) override;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Long plain text, piece after piece at the end of the document.
    void StreamInPieces(const std::string& data);
    void SetCharFormat(DWORD mask, DWORD effects, const std::string& face, LONG twips);
    void SetParaFormat(DWORD mask, WORD alignment, LONG startIndent, LONG offset, LONG rightIndent);

    bool readOnly_ = false;
    bool wordWrap_ = true;
    // Of the plain-text file the document was loaded from; CR LF for any other document.
    LineEnds lineEnds_ = LineEnds::CRLF;
    text::TextFileEncoding encoding_ = text::TextFileEncoding::Utf8;
};

}  // namespace kestrel::platform
