// The scale lengths are drawn at: every length the framework knows is given for a 96-DPI screen
// and drawn as length x DPI / 96, rounded to the nearest pixel (halves away from zero) the same
// way everywhere, so that parts placed side by side never gap or overlap.
#pragma once

namespace kestrel {

class Scale {
public:
    static constexpr int kBaseDpi = 96;

    constexpr Scale() = default;
    // A DPI of zero or below (an unknown screen) counts as 96.
    constexpr explicit Scale(int dpi) : dpi_(dpi > 0 ? dpi : kBaseDpi) {}

    constexpr int Dpi() const { return dpi_; }
    constexpr bool Unscaled() const { return dpi_ == kBaseDpi; }

    // `length` at 96 DPI drawn at this scale: the rounding of MulDiv(length, dpi, 96).
    constexpr int operator()(int length) const {
        if (dpi_ == kBaseDpi) return length;
        const long long product = static_cast<long long>(length) * dpi_;
        const long long half = kBaseDpi / 2;
        return static_cast<int>(product >= 0 ? (product + half) / kBaseDpi : -((-product + half) / kBaseDpi));
    }
    // The other way: a length at this scale as it is at 96 DPI, rounded the same way.
    constexpr int Unscale(int length) const {
        if (dpi_ == kBaseDpi) return length;
        const long long product = static_cast<long long>(length) * kBaseDpi;
        const long long half = dpi_ / 2;
        return static_cast<int>(product >= 0 ? (product + half) / dpi_ : -((-product + half) / dpi_));
    }

    friend constexpr bool operator==(Scale a, Scale b) { return a.dpi_ == b.dpi_; }
    friend constexpr bool operator!=(Scale a, Scale b) { return a.dpi_ != b.dpi_; }

private:
    int dpi_ = kBaseDpi;
};

}  // namespace kestrel

namespace kestrel {

// The scale of the screen the program starts on, which windows take until they know their own
// (the platform layer sets it once at start; 96 DPI until then and without windows).
Scale SystemScale();
void SetSystemScale(Scale scale);

}  // namespace kestrel
