// The editor's ruler: three indent markers that show the selected paragraph's indents and set
// them when dragged, and the text's margins in the rich edit.
#include <string>

#include "demo/main_form.h"
#include "demo/ruler_geometry.h"

namespace kestrel::demo {

namespace {
// The marker glyphs of the Wingdings font.
const char kFirstIndentGlyph[] = "\xEA";
const char kLeftIndentGlyph[] = "\xE9";
const char kRightIndentGlyph[] = "\xF1";

platform::FontSpec MarkerFont(const platform::FontSpec& rulerFont) {
    platform::FontSpec font = rulerFont;
    font.Name = "Wingdings";
    return font;
}
}  // namespace

void TMainForm::CreateRuler() {
    Ruler->SetBorderWidth(1);
    Ruler->SetAlignment(platform::TextAlignment::Left);
    FirstInd = &Create<platform::Label>(Ruler);
    FirstInd->Name = "FirstInd";
    FirstInd->SetAutoSize(false);
    FirstInd->SetBounds(2, 2, 10, 9);
    FirstInd->SetFont(MarkerFont(Ruler->GetFont()));
    FirstInd->SetCaption(kFirstIndentGlyph);
    LeftInd = &Create<platform::Label>(Ruler);
    LeftInd->Name = "LeftInd";
    LeftInd->SetAutoSize(false);
    LeftInd->SetBounds(2, 12, 10, 11);
    LeftInd->SetFont(MarkerFont(Ruler->GetFont()));
    LeftInd->SetCaption(kLeftIndentGlyph);
    RulerLine = &Create<platform::Bevel>(Ruler);
    RulerLine->Name = "RulerLine";
    RulerLine->SetShape(platform::BevelShape::TopLine);
    RulerLine->SetBounds(4, 12, 392, 2);
    RightInd = &Create<platform::Label>(Ruler);
    RightInd->Name = "RightInd";
    RightInd->SetBounds(575, 14, 10, 9);
    RightInd->SetFont(MarkerFont(Ruler->GetFont()));
    RightInd->SetCaption(kRightIndentGlyph);  // sizes itself to the glyph
}

void TMainForm::SetupRuler() {
    // A tab and a bar, a hundred times: drawn with the tabs expanded, the bars are the ticks.
    std::string ticks;
    for (int i = 0; i < 100; ++i) ticks += "\t|";
    Ruler->SetCaption(ticks);
}

void TMainForm::RulerResize(void*) {
    const RECT b = RulerLine->Bounds();
    RulerLine->SetBounds(b.left, b.top, Ruler->ClientWidth() - 2 * b.left, RulerLine->Height());
}

void TMainForm::InsetEditRect() {
    if (!RichEdit1 || !RichEdit1->HandleAllocated()) return;
    const EditRect r = InsetEditRectFor(RichEdit1->ClientWidth(), RichEdit1->ClientHeight());
    RichEdit1->SetFormatRect(RECT{r.left, r.top, r.right, r.bottom});
}

void TMainForm::FormPaint() { InsetEditRect(); }

void TMainForm::FormResize() {
    InsetEditRect();
    SelectionChange(this);
}

void TMainForm::SetMarkerLeft(platform::Label& marker, int left) {
    const RECT b = marker.Bounds();
    marker.SetBounds(left, b.top, marker.Width(), marker.Height());
}

void TMainForm::PlaceMarkers() {
    if (!RichEdit1 || !RichEdit1->HandleAllocated() || !Ruler) return;
    const platform::ParagraphAttributes p = RichEdit1->Paragraph();
    const MarkerLefts at = MarkerPositions(p.FirstIndent, p.LeftIndent, p.RightIndent, Ruler->ClientWidth());
    SetMarkerLeft(*FirstInd, at.first);
    SetMarkerLeft(*LeftInd, at.left);
    SetMarkerLeft(*RightInd, at.right);
}

void TMainForm::RulerItemMouseDown(platform::Label& marker, platform::MouseButton, int x, int) {
    MarkerGrabX = MarkerGrab(marker.Width());
    SetMarkerLeft(marker, DraggedLeft(marker.Bounds().left, x, MarkerGrabX));
    MarkerDragging = true;
}

void TMainForm::RulerItemMouseMove(platform::Label& marker, int x, int) {
    if (MarkerDragging) SetMarkerLeft(marker, DraggedLeft(marker.Bounds().left, x, MarkerGrabX));
}

void TMainForm::RulerItemCaptureLost(platform::Label&) {
    if (!MarkerDragging) return;
    MarkerDragging = false;
    PlaceMarkers();
}

// A released marker sets the indent at its tip, where PlaceMarkers puts the indent it shows (not
// at its middle, where it is held): released where it was, it gives its indent back unchanged.
void TMainForm::FirstIndMouseUp(platform::Label& marker, platform::MouseButton button, int x, int y) {
    MarkerDragging = false;
    RichEdit1->SetFirstIndent(FirstIndentAt(FirstInd->Bounds().left, kMarkerTip));
    // The other lines keep their place on the ruler.
    LeftIndMouseUp(marker, button, x, y);
}

void TMainForm::LeftIndMouseUp(platform::Label&, platform::MouseButton, int, int) {
    MarkerDragging = false;
    RichEdit1->SetLeftIndent(LeftIndentAt(LeftInd->Bounds().left, kMarkerTip, RichEdit1->Paragraph().FirstIndent));
    SelectionChange(this);
}

void TMainForm::RightIndMouseUp(platform::Label&, platform::MouseButton, int, int) {
    MarkerDragging = false;
    RichEdit1->SetRightIndent(RightIndentAt(Ruler->ClientWidth(), RightInd->Bounds().left, kMarkerTip));
    SelectionChange(this);
}

}  // namespace kestrel::demo
