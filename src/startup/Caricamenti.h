#pragma once
// The in-memory tables that the start-up fills besides the reference tables: the catalogue of
// meter attribute codes, the branch's meter readers, the program users and the readings table's
// column list. The splash window's loaders (frm_autostart) are these routines.

#include <QString>
#include <array>
#include <vector>

namespace caricamenti {

struct RecordCatalogo {
    qint32 id = 0;
    QString codice;
    QString descrizione;
    int ente_id = 0;
    QString nome_campo;
};

struct RecordLetturista {
    qint32 id = 0;
    QString numero;
    QString nome;
    QString telefono;
};

struct RecordUtilizzatore {
    qint32 id = 0;
    QString nome;
};

struct CampoLetture {
    QString nome;
    QString tipo;
    QString nullo = QStringLiteral("NO");
    QString predefinito;
    QString extra;
};

// Entries 1..15000; entry 0's codice holds the number of entries loaded.
inline std::vector<RecordCatalogo> TabellaCataloghi(15001);
// Raised by every load of the catalogue, so that look-up indexes built over it know to rebuild.
inline int GenerazioneCataloghi = 0;
// Entry n is the reader with terminal number n (0..1500).
inline std::vector<RecordLetturista> TabellaLetturisti(1501);
// Entry i is the user with id i (0..999).
inline std::vector<RecordUtilizzatore> TabellaUtilizzatori(1000);
// Entries 1..210 in the order of the columns; an entry with an empty name ends the list.
inline std::vector<CampoLetture> StrutturaLetture(211);

bool CaricaCataloghi();
bool CaricaLetturisti();
bool CaricaUtilizzatori();
bool CaricaStrutturaLetture();

// The number of catalogue entries loaded.
int NumeroCataloghi();

} // namespace caricamenti
