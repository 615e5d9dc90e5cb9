#pragma once
// The output record of one reading, made from the OUT fields of the contract's layout. The plan
// resolves once per run which column, raw-record piece or computed value fills each field, so that
// the record loop does no name matching per reading.

#include "export/records/Campi_Out.h"
#include "export/records/Record_Lettura.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QStringList>
#include <QVector>

namespace esportazione {

// The separator a contract's records use: type 10 spells the tab as "T".
QString SeparatoreOut(const Fuzioni::RecordAppalto &appalto);

class PianoRecord {
public:
    // `colonne`: the selection's column names in order. Layout names that match a column only when
    // case is ignored go to `fuoriMaiuscole` (they are not output, as layouts have always behaved).
    static PianoRecord Compila(const Tracciato &t, const QStringList &colonne, QStringList *fuoriMaiuscole = nullptr);

    // The columns of `letture` that the fields read (for the selection).
    QStringList ColonneUsate() const;

    struct Dati {
        const Fuzioni::RecordAppalto *appalto = nullptr;
        QString separatore; // SeparatoreOut of the contract
        QString azienda;    // installation code
        QString chiave;     // upper-cased client name
    };
    // Builds the record. Throws ArrestoEsportazione for a bad reading date or time or a field of
    // length 0 under an unknown code.
    QString Costruisci(const RecordLettura &l, const Dati &d) const;

    enum class Fonte { Colonna, Extra, Lettura, Nota, Nuovo };
    struct Campo {
        int slot = 0;
        QString nome; // the column name or the NEW_ name
        Fonte fonte = Fonte::Colonna;
        QString alias;
        int lunghezza = 0;
        QString riempimento, predefinito;
    };
    // The raw record read as the layout's extra fields laid end to end.
    struct Pezzo {
        QString alias;
        int lunghezza = 0;
    };
    const QVector<Campo> &Campi() const { return campi_; }
    const QVector<Pezzo> &Pezzi() const { return pezzi_; }

private:
    // The positions of the fields' columns in the reading's result set (then "extra"), resolved
    // once per result set.
    const QVector<int> &posizioni(const RecordLettura &l) const;
    QVector<Campo> campi_; // in slot order, one per slot
    QVector<Pezzo> pezzi_;
    mutable quint64 serie_ = 0;
    mutable QVector<int> posizioni_;
};

} // namespace esportazione
