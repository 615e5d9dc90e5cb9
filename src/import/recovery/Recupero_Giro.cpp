// The route order and the position of DULM's customers from its ";" file, matched by customer code in
// every work order of that client's readings.

#include "import/recovery/Recupero_Giro.h"
#include "import/recovery/Recupero_Costanti.h"
#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QHash>

namespace recupero::costanti {

QList<int> EntiDulm()
{
    QList<int> ids;
    for (size_t i = 1; i < Fuzioni::TabellaEnti.size(); ++i) {
        const QString nome = Fuzioni::TabellaEnti[i].ente_nome.toUpper();
        if (nome == "DULM" || nome.startsWith("DULM_"))
            ids << int(i);
    }
    return ids;
}

} // namespace recupero::costanti

namespace recupero::giro {

EsitoChiave Recupera(const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    const QList<int> enti = costanti::EntiDulm();
    if (enti.isEmpty())
        return EsitoChiave::Rifiuto("!", "Recupero giro",
                                    "Nessun ente DULM nella tabella degli enti: nessuna lettura "
                                    "è stata aggiornata");
    struct Giro {
        QString ordine, latitudine, longitudine;
    };
    EsitoChiave esito;
    QHash<quint64, Giro> perCodice; // a later line of the same customer wins, as it was written last
    QList<quint64> ordine;
    for (int n = 1; n < righe->size(); ++n) {
        const QStringList f = righe->at(n).split(';');
        if (f.size() < 16)
            return EsitoChiave::Guasto("riga " + QString::number(n + 1) + ": " + QString::number(f.size()) +
                                       " campi, ne servono almeno 16");
        ++esito.lette;
        const auto codice = file_ente::CodiceNumerico(f[3]);
        if (!codice || !Fuzioni::IsNumeric(f[2])) {
            ++esito.scartate;
            continue;
        }
        if (!perCodice.contains(*codice))
            ordine << *codice;
        perCodice[*codice] = {Fuzioni::NumeroSql(f[2]), f[14], f[15]};
    }

    QString inEnti;
    for (int i = 0; i < enti.size(); ++i)
        inEnti += (i ? "," : "") + QString::number(enti[i]);
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    constexpr qsizetype Blocco = 500;
    for (qsizetype da = 0; da < ordine.size(); da += Blocco) {
        const QList<quint64> blocco = ordine.mid(da, Blocco);
        QVariantList valori;
        QString sql = "update letture set ";
        const char *colonne[] = {"ordine_utenti", "latitudine", "longitudine"};
        for (int k = 0; k < 3; ++k) {
            sql += QString(k ? ", " : "") + colonne[k] + " = case codice_utente";
            for (const quint64 c : blocco) {
                const Giro &g = perCodice[c];
                sql += " when ? then ?";
                valori << QVariant::fromValue(c) << (k == 0 ? g.ordine : k == 1 ? g.latitudine : g.longitudine);
            }
            sql += QString(" else ") + colonne[k] + " end";
        }
        sql += " where codice_ente in (" + inEnti + ") and codice_utente in (" +
               QStringList(blocco.size(), "?").join(',') + ")";
        for (const quint64 c : blocco)
            valori << QVariant::fromValue(c);
        if (!MySql::Esegui(1, sql, valori, "nel recupero del giro"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);
        esito.modificate += MySql::RigheModificate;
        Fuzioni::AggiornaAvanzamento(avanzamento, int(da + blocco.size()), int(ordine.size()));
    }
    if (!t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.abbinate = int(ordine.size());
    esito.Rapporto("", "Zux 4", "Procedura conclusa");
    return esito;
}

} // namespace recupero::giro

namespace recupero::regole {

EsitoChiave RecuperaGiro(const Contesto &c, Contatori &)
{
    return ConFile(c, {"RECUPERA GIRO", "*.csv", {}},
                   [&](const QString &f) { return giro::Recupera(f, c.avanzamento); });
}

} // namespace recupero::regole
