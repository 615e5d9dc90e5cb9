#pragma once
// The reading editor's information grid as plain texts: 21 rows by 7 columns, addressed from 1 as
// the editor's GRIL/GetGRIL do. Columns 1, 3 and 6 hold captions, 2, 4 and 7 values, 5 the values
// found on site beside column 4.

#include <QString>
#include <array>

namespace edita {

class Griglia {
public:
    static constexpr int Righe = 21;
    static constexpr int Colonne = 7;
    void GRIL(int riga, int colonna, const QString &testo)
    {
        if (dentro(riga, colonna))
            celle_[size_t(riga - 1)][size_t(colonna - 1)] = testo;
    }
    QString GetGRIL(int riga, int colonna) const
    {
        return dentro(riga, colonna) ? celle_[size_t(riga - 1)][size_t(colonna - 1)] : QString();
    }

private:
    static bool dentro(int r, int c) { return r >= 1 && r <= Righe && c >= 1 && c <= Colonne; }
    std::array<std::array<QString, Colonne>, Righe> celle_{};
};

// The 20 new values the save writes (slot i = row i+1, column 5 for i < 19; slot 19 = row 17,
// column 7 "nuova ubic").
std::array<QString, 20> ESTRAI_NUOVI(const Griglia &g);

} // namespace edita
