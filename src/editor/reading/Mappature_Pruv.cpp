/*
 * Reads the censimento_prese rows of one work order and turns each into a list of display texts
 * for the mappings panel. A single static table pairs a header with its database field and the way
 * the value is converted. IntestazioneMappature and CaricaMappature both walk that table in order,
 * so headers and cells stay aligned when an entry is added, moved or removed.
 */
#include "editor/reading/Mappature_Pruv.h"

#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/text/Fuzioni_Campi.h"
#include "startup/MySql.h"

namespace edita {

namespace {

enum class Tipo { Testo, Locazione, Marca };

struct Colonna {
    const char *intestazione, *campo;
    Tipo tipo;
};

// The order here is the column order of the panel; fields are fetched by name, so the order of
// columns in the database table does not matter.
const Colonna Colonne[] = {
    {"Stacco P.", "stacco", Tipo::Testo},
    {"Stacco N.", "stacco_nuovo", Tipo::Testo},
    {"Presa P.", "codice_presa", Tipo::Testo},
    {"Presa N.", "codice_presa_nuovo", Tipo::Testo},
    {"Acc. P.", "ACC", Tipo::Testo},
    {"Acc. N.", "acc_nuova", Tipo::Testo},
    {"Locaz. P.", "locazione", Tipo::Locazione},
    {"Locaz. N.", "locazione_nuova", Tipo::Locazione},
    {"Ubicaz. P.", "UBICAZIONE", Tipo::Testo},
    {"Ubicaz. N.", "ubicazione_nuova", Tipo::Testo},
    {"Matr. P.", "matricola", Tipo::Testo},
    {"Matr. N.", "matricola_nuova", Tipo::Testo},
    {"Marca P.", "marca", Tipo::Marca},
    {"Marca N.", "marca_nuova", Tipo::Marca},
    {"Lettura", "lettura", Tipo::Testo},
    {"Data Lettura", "data_lettura", Tipo::Testo},
    {"Ora lettura", "ora_lettura", Tipo::Testo},
    {"Predisposiz.", "predisposizione", Tipo::Testo},
    {"QR Code app.", "apposizione_qrcode", Tipo::Testo},
    {"Ass. Targa", "mancanza_targhetta", Tipo::Testo},
    {"Stacco N.", "flag_stacco_nuovo", Tipo::Testo},
};

// Testo values go out as stored, while places and brands go through a lookup and a fill helper
// whose padding is trimmed off again.
QString valore(const MySql::Recordset &rs, const Colonna &c, int appaltoId)
{
    const QString v = rs.Txt(QString::fromLatin1(c.campo));
    switch (c.tipo) {
    case Tipo::Locazione:
        return Fuzioni::RiempiCampo(MySql::Get_locazione_codificata(appaltoId, v, "<"), "SD", 4).trimmed();
    case Tipo::Marca:
        return Fuzioni::RiempiCampo(MySql::TrascodificaCatalogo("marca", v, "<", appaltoId, "CODICE"), "SD", 5)
            .trimmed();
    case Tipo::Testo:
        break;
    }
    return v;
}

} // namespace

QStringList IntestazioneMappature()
{
    QStringList h;
    for (const Colonna &c : Colonne)
        h << QString::fromUtf8(c.intestazione);
    return h;
}

bool CaricaMappature(const QString &progressivo, const QString &stacco, const QString &presa, int appaltoId,
                     QList<QStringList> &righe)
{
    righe.clear();
    QString sql = "SELECT * FROM censimento_prese WHERE progressivo=?";
    QVariantList valori{progressivo};
    // Each optional filter adds its text and its bound value together, which keeps placeholders
    // and values in step. With only `stacco` given, the statement has two placeholders and two
    // values, and is ordered.
    if (!stacco.isEmpty()) {
        sql += " and stacco=?";
        valori << stacco;
    }
    if (!presa.isEmpty()) {
        sql += " and codice_presa=?";
        valori << presa;
    }
    if (!stacco.isEmpty() || !presa.isEmpty())
        sql += " order by codice_presa asc, Stacco asc";
    MySql::Recordset rs;
    // The list was emptied at the start, so after a failed statement the caller holds no rows from
    // an earlier load.
    if (!MySql::Esegui(1, rs, sql, valori, "Edita Lettura CaricaMappature"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (const Colonna &c : Colonne)
            r << valore(rs, c, appaltoId);
        righe << r;
    }
    return true;
}

QString NomeFileMappature(const QString &progressivo, const QDateTime &quando)
{
    // Letter case matters in the pattern: MM is the month and mm the minutes.
    return "Mappature_Pruv_Lav_" + progressivo + "_" + quando.toString("yyyyMMdd_HHmmss") + ".xlsx";
}

} // namespace edita
