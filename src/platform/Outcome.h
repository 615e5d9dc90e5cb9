#pragma once
// The result of a step whose failure must be read: true when it did its whole part. The type itself
// is [[nodiscard]], so every function that returns it is covered, the next one written too: a call
// that drops it warns (an error with CI=true).

namespace platform {

class [[nodiscard]] Outcome {
public:
    // Implicit both ways, so that a step's `return false;` and a caller's `if (!passo())` read as they
    // would with a plain bool.
    constexpr Outcome(bool ok) : ok_(ok) {}         // NOLINT(google-explicit-constructor)
    constexpr operator bool() const { return ok_; } // NOLINT(google-explicit-constructor)

private:
    bool ok_;
};

} // namespace platform
