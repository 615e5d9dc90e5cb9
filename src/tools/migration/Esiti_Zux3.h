#pragma once
// The previous generation's outcome-code tables (notes with and without a reading, illegibility,
// inaccessibility and closed-premises causes), loaded from its Config.MDB, and their look-ups.

#include "tools/migration/Mdb_Lettore.h"

#include <QString>
#include <array>

namespace migrazione {

struct RecordSegnalazione {
    QString cod;
    QString Descrizione;
    QString descrizione_per_mopzo;
    QString flagfornitura;
    bool ObbligoFoto = false;
    bool Adottata = false;
};

struct RecordCausale {
    quint8 cod = 0;
    QString Descrizione;
    QString descrizione_per_mopzo;
};

// Slot 0 holds no row; rows go to slots 1, 2, 3 and on.
struct TabelleEsitiZux3 {
    std::array<RecordSegnalazione, 100> TabSegnConLettura;
    std::array<RecordSegnalazione, 100> TabSegnSenzaLettura;
    std::array<RecordCausale, 21> TabIlleggibilita;
    std::array<RecordCausale, 21> TabInaccessibilita;
    std::array<RecordCausale, 21> TabMotiviChiuso;
};

// Shared by every migration of the run; filled again by each load, never cleared.
inline TabelleEsitiZux3 TabelleEsiti;

// The loaders: false with `errore` for a missing table, a cause code that is not a number 0 to 255,
// or more rows than the table has slots; the slots written until then keep their values.
bool CaricaSegnL(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t = TabelleEsiti);
bool CaricaSegnN(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t = TabelleEsiti);
bool CaricaIll(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t = TabelleEsiti);
bool CaricaIna(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t = TabelleEsiti);
bool CaricaMotiviChiuso(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t = TabelleEsiti);
// The five in the order the migrations load them; stops at the first failure.
bool CaricaTabelleEsiti(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t = TabelleEsiti);

// Descriptions by code, compared by numeric value ("05" finds 5); empty when not found.
QString getDescrizioneSegn(const QString &segn, const TabelleEsitiZux3 &t = TabelleEsiti);
QString getDescrizioneIll(const QString &ill, const TabelleEsitiZux3 &t = TabelleEsiti);
QString getDescrizioneIna(const QString &ina, const TabelleEsitiZux3 &t = TabelleEsiti);
QString getDescrizioneMotivichiuso(const QString &codice, const TabelleEsitiZux3 &t = TabelleEsiti);

} // namespace migrazione
