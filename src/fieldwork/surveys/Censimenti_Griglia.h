#pragma once
// The survey editor's grid as plain values: twenty item rows by ten columns, the asked and the
// blanket column of each of the five groups (column 2g - 1 asked, 2g blanket). Rows and columns
// count from 1 as in the window's grid, whose row 0 and column 0 hold the captions.

#include <QString>
#include <QStringList>
#include <array>

namespace campo {

class GrigliaCensimenti {
public:
    static constexpr int Righe = 20, Colonne = 10;
    static bool Cella(int riga, int colonna)
    {
        return riga >= 1 && riga <= Righe && colonna >= 1 && colonna <= Colonne;
    }
    bool operator()(int riga, int colonna) const { return celle_[size_t(riga - 1)][size_t(colonna - 1)]; }
    void imposta(int riga, int colonna, bool spunta) { celle_[size_t(riga - 1)][size_t(colonna - 1)] = spunta; }
    bool operator==(const GrigliaCensimenti &) const = default;

private:
    std::array<std::array<bool, Colonne>, Righe> celle_{};
};

// The grid a stored string shows: any character but a blank or "0" ticks the asked cell, a "2"
// ticks the blanket cell as well. A shorter string leaves the missing positions unticked.
GrigliaCensimenti GrigliaDaCensimenti(const QString &censimenti);
// The 100-character string of a grid: "2" blanket, else "1" asked, else "0".
QString CensimentiDaGriglia(const GrigliaCensimenti &griglia);
// A click on a cell with the rules that keep asked and blanket cells together; false (nothing
// changed) for a cell outside rows 1-20 and columns 1-10.
bool ClicCensimento(GrigliaCensimenti &griglia, int riga, int colonna);

// The window's headings: "Censimento" then the ten column headings; and the twenty row captions.
const QStringList &IntestazioniCensimenti();
const QStringList &DidascalieCensimenti();

} // namespace campo
