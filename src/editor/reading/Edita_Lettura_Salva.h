#pragma once
// Checking and saving the reading shown in the editor: the ordered checks before a save, the one
// statement that stores the reading (keyed on the reading's own id) and the activity answers beside
// it, in one transaction.

#include "editor/reading/Edita_Lettura_Fasce.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>

namespace edita {

// What the window holds when "Salva" is pressed.
struct DatiSalvataggio {
    qint64 lettura_id = 0;
    int Appalto_id = 0;
    QString idLavorazione, Progressivo, pdr;
    QString azienda;
    QString tipoRilevazione;
    bool sostituzioneVisibile = false; // the replacement panel is shown
    QString data, dataReale, ora, lettura, nota, correttore, corretta, consumo, flag;
    std::array<QString, 3> slot;                      // note slot texts
    std::array<bool, 3> slotAperto{true, true, true}; // the slot's picker button is shown
    std::array<QString, 20> nuovi;                    // ESTRAI_NUOVI
    QString cellaSigillo;                             // row 20, column 4
    QString accNuova;                                 // row 10, column 5
    QString AccessibilitaContatore;
    QString etichetta20, valore20, etichetta21, valore21; // rows 20 and 21 of columns 6 and 7
    QString llegge609;
    QString extra; // the raw record (kept as shown)
    bool esisteTelelettura = false;
    // Replacement panel.
    QString sosSegn, sosData, sosOra, sosMatricolaOld, sosMatricolaNew, sosLetturaOld, sosLetturaNew, sosNota;
    bool sosValidazione = false;
    // Sealing panel.
    QString pioData, pioOra, pioSegn, pioNota, pioUbicazione, pioValidazioneNota, pioLettura;
    bool pioValidazione = false;
    // Multi-register readings.
    QString multiData, multiOra;
    bool multiVisibile = false;          // the multi-register panel is shown
    QString multiLettura, multiAttivita; // its first row: the reading and the second register
    // Multi-rate readings: the band boxes and labels, the kept record.
    DatiFasce fasce;
    // "E" or "N", decided from the reading box before the band rules may change it.
    QString eseguita;
};

struct EsitoControlli {
    bool ok = false;
    std::array<QString, 3> segn;
    std::array<int, 3> indice{};
    int rigaDaEvidenziare = -1; // grid row (from 0) of the new value a code asks for
};

// Moves the note codes down into the lowest slots, keeping their order.
void ChiudiSlot(std::array<QString, 3> &slot);
// The code of a slot text: its first five characters, trimmed.
QString CodiceSlot(const QString &slot);

// The checks before a save, in order; the first that fails tells the user and ends with ok false.
// `oggi` is the day the date checks count from.
EsitoControlli SUPERA_CONTROLLI(const DatiSalvataggio &d, const QDate &oggi);

// One statement and its bound values.
struct Istruzione {
    QString testo;
    QVariantList valori;
};

// The update of the reading (after the checks), keyed on its id; `avvisoData` is set when the
// contract keeps date and time unchanged.
Istruzione ComponiAggiornamento(const DatiSalvataggio &d, const EsitoControlli &c, bool *avvisoData = nullptr);

struct EsitoSalvataggio {
    bool ok = false;
    int righe = 0; // rows the reading's update matched
    QString ultimaIstruzione;
};
// Runs the reading's update and the activity answers in one transaction.
EsitoSalvataggio Salva(const DatiSalvataggio &d, const EsitoControlli &c);

// The whole save of the "Salva" command: rights, master work order, slots, checks, band rules,
// statement, messages and user log. True when the reading was stored. `slot` receives the
// closed-up slots; for a multi-rate reading `lettura`, `extra` and `fasce.conservato` what the band
// rules left in them.
bool btSalva(DatiSalvataggio &d, const QDate &oggi, int *rigaDaEvidenziare = nullptr);

} // namespace edita
