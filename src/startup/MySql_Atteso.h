#pragma once
// Failures a caller expects.

namespace MySql {

// While one lives, a statement of the target that fails leaves its open transaction as it is: the
// caller has said that the failure may come and reads it itself (a column that may be missing, a
// row that may be there already). Any other failed statement dooms the transaction, as a conflict
// does: its Commit() refuses and rolls everything back.
//
// Nor does such a failure mark the run under way (main_prg::CorsaUnMessaggio), unless the caller
// asks for it with Segno::Corsa: a step that may fail without undoing the work around it, whose
// failure the run's closing still tells.
class ErroreAtteso {
public:
    enum class Segno { Nessuno, Corsa };
    explicit ErroreAtteso(int target, Segno segno = Segno::Nessuno);
    ~ErroreAtteso();
    ErroreAtteso(const ErroreAtteso &) = delete;
    ErroreAtteso &operator=(const ErroreAtteso &) = delete;

    // A failure of the target is expected by a caller on this thread, so that it marks no run (read
    // when a statement is handed to another thread, which then keeps the caller's word).
    static bool SenzaSegno(int target);

private:
    int target_;
    Segno segno_;
};

} // namespace MySql
