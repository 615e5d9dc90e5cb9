#pragma once
// Failures a caller expects inside a transaction.

namespace MySql {

// While one lives, a statement of the target that fails leaves its open transaction as it is: the
// caller has said that the failure may come and reads it itself (a column that may be missing, a
// row that may be there already). Any other failed statement dooms the transaction, as a conflict
// does: its Commit() refuses and rolls everything back.
class ErroreAtteso {
public:
    explicit ErroreAtteso(int target);
    ~ErroreAtteso();
    ErroreAtteso(const ErroreAtteso &) = delete;
    ErroreAtteso &operator=(const ErroreAtteso &) = delete;

private:
    int target_;
};

} // namespace MySql
