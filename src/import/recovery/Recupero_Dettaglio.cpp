#include "import/recovery/Recupero_Dettaglio.h"

#include "import/Lettore_Preavviso.h"
#include "import/recovery/Recupero_Costanti.h"
#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/Fuzioni_Avanzamento.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QSet>

namespace recupero::dettaglio {

namespace {

using file_ente::LettureLavorazione;

const QStringList ColonneLettura = {"lavorazione_id", "progressivo", "codice_ente"};

// Rows of `letture_dettaglio` a few hundred a statement; `seEsiste` is what a row already there for the
// same reading takes.
bool inserisci(const QStringList &colonne, const QList<QVariantList> &righe, const QString &seEsiste)
{
    constexpr qsizetype Blocco = 500;
    const QString segnaposti = "(" + QStringList(colonne.size(), "?").join(", ") + ")";
    for (qsizetype da = 0; da < righe.size(); da += Blocco) {
        QString sql = "insert into letture_dettaglio (" + colonne.join(", ") + ") values ";
        QVariantList valori;
        const qsizetype a = std::min(righe.size(), da + Blocco);
        for (qsizetype r = da; r < a; ++r) {
            sql += (r > da ? ", " : "") + segnaposti;
            valori << righe[r];
        }
        if (!MySql::Esegui(1, sql + " on duplicate key update " + seEsiste, valori, "nelle colonne aggiuntive"))
            return false;
    }
    return true;
}

// The reading's own columns of its extra-column row.
QVariantList chiaveDettaglio(const LettureLavorazione &l, int i)
{
    return {l.Valore(i, "lavorazione_id"), l.Valore(i, "progressivo"), l.Id(i), l.Valore(i, "codice_ente")};
}

QString telefono(const QString &campo)
{
    return importazione::Pulizia_telefono_218(Fuzioni::Trim(campo)).remove("0039");
}

} // namespace

EsitoChiave Telefoni(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    return SuLetture(
        file_ente::Per::Numero, lavorazione,
        ColonneLettura + QStringList{"codice_utente", "matricola_contatore_padre", "toponomastica", "accuratezza_gps"},
        "nei telefoni", [&](LettureLavorazione &letture) {
            EsitoChiave e;
            for (int n = 0; n < righe->size(); ++n) {
                Fuzioni::AggiornaAvanzamento(avanzamento, n + 1, int(righe->size()));
                const QStringList f = Campi(righe->at(n));
                if (f.isEmpty() || f[0].isEmpty())
                    continue;
                ++e.lette;
                if (f.size() < 4)
                    return CampiInsufficienti(n + 1, int(f.size()), 4);
                if (!Fuzioni::IsNumeric(f[0]))
                    return EsitoChiave::Guasto("riga " + QString::number(n + 1) + ": codice utente non numerico (" +
                                               f[0] + ")");
                const auto codice = file_ente::CodiceNumerico(f[0]);
                const QList<int> trovate = codice ? letture.PerNumero("codice_utente", *codice) : QList<int>{};
                for (int i : trovate) {
                    letture.Imposta(i, "matricola_contatore_padre", Fuzioni::Trim(f[3]));
                    letture.Imposta(i, "toponomastica", telefono(f[1]));
                    letture.Imposta(i, "accuratezza_gps", telefono(f[2]));
                }
                if (!trovate.isEmpty()) {
                    ++e.abbinate;
                    ++e.modificate;
                }
            }
            // The rows this key made before hold only its two phones: they go, the rows of other tools
            // stay and get the phones in their own two columns.
            if (!MySql::Esegui(1,
                               "delete from letture_dettaglio where progressivo = ? and concat(coalesce(col3, ''), "
                               "coalesce(col4, ''), coalesce(col5, ''), coalesce(col6, ''), coalesce(col7, ''), "
                               "coalesce(col8, ''), coalesce(col9, ''), coalesce(col10, '')) = ''",
                               {lavorazione.trimmed().toLongLong()}, "nella pulizia delle colonne aggiuntive"))
                return EsitoChiave::Guasto(MySql::UltimoErrore);
            QList<QVariantList> righeDettaglio;
            for (int i = 0; i < letture.Numero(); ++i)
                if (!letture.Testo(i, "toponomastica").isEmpty())
                    righeDettaglio << chiaveDettaglio(letture, i) + QVariantList{letture.Testo(i, "toponomastica"),
                                                                                 letture.Testo(i, "accuratezza_gps"),
                                                                                 "",
                                                                                 "",
                                                                                 "",
                                                                                 "",
                                                                                 "",
                                                                                 ""};
            if (!inserisci({"lavorazione_id", "progressivo", "id_lettura", "codice_ente", "col1", "col2", "col3",
                            "col4", "col5", "col6", "col7", "col8"},
                           righeDettaglio, "col1 = values(col1), col2 = values(col2)"))
                return EsitoChiave::Guasto(MySql::UltimoErrore);
            Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
            return e;
        });
}

EsitoChiave Recapiti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    return SuLetture(file_ente::Per::Numero, lavorazione, ColonneLettura + QStringList{"codice_utente"}, "nei recapiti",
                     [&](LettureLavorazione &letture) {
                         EsitoChiave e;
                         QList<QVariantList> righeDettaglio;
                         for (int n = 0; n < righe->size(); ++n) {
                             Fuzioni::AggiornaAvanzamento(avanzamento, n + 1, int(righe->size()));
                             const QStringList f = Campi(righe->at(n));
                             if (f.size() < 7)
                                 return CampiInsufficienti(n + 1, int(f.size()), 7);
                             ++e.lette;
                             const auto codice = file_ente::CodiceNumerico(f[2]);
                             if (!codice) {
                                 ++e.scartate;
                                 continue;
                             }
                             const QList<int> trovate = letture.PerNumero("codice_utente", *codice);
                             if (trovate.isEmpty())
                                 continue;
                             righeDettaglio
                                 << chiaveDettaglio(letture, trovate.first()) + QVariantList{Fuzioni::Trim(f[6])};
                             ++e.abbinate;
                             ++e.modificate;
                         }
                         if (!inserisci({"lavorazione_id", "progressivo", "id_lettura", "codice_ente", "col5"},
                                        righeDettaglio, "col5 = values(col5)"))
                             return EsitoChiave::Guasto(MySql::UltimoErrore);
                         Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
                         return e;
                     });
}

EsitoChiave Prese(const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    // A reading that has its row keeps it: it is found, not changed.
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select id_lettura from letture_dettaglio where progressivo = ?",
                       {costanti::LavorazioneZoz}, "nelle colonne aggiuntive"))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    QSet<qint64> conRiga;
    for (; !rs.Eof(); rs.MoveNext())
        conRiga.insert(rs.Field(0).toLongLong());
    return SuLetture(file_ente::Per::Numero, QString::number(costanti::LavorazioneZoz),
                     ColonneLettura + QStringList{"pdr"}, "nei valori delle prese", [&](LettureLavorazione &letture) {
                         EsitoChiave e;
                         QList<QVariantList> righeDettaglio;
                         for (int r = 1; r < g->NumeroRighe(); ++r) {
                             Fuzioni::AggiornaAvanzamento(avanzamento, r, g->NumeroRighe() - 1);
                             const QString pdr = g->Cella(r, 0);
                             if (pdr.isEmpty())
                                 continue;
                             ++e.lette;
                             if (!Fuzioni::IsNumeric(pdr))
                                 return EsitoChiave::Guasto("riga " + QString::number(r + 1) + ": PDR non numerico (" +
                                                            pdr + ")");
                             const auto codice = file_ente::CodiceNumerico(pdr);
                             const QList<int> trovate = codice ? letture.PerNumero("pdr", *codice) : QList<int>{};
                             const QString primo = Fuzioni::Trim(g->Cella(r, 1));
                             const QString secondo = Fuzioni::Trim(g->Cella(r, 2));
                             if (primo.isEmpty() && secondo.isEmpty()) {
                                 ++e.scartate;
                                 continue;
                             }
                             if (trovate.isEmpty())
                                 continue;
                             const int i = trovate.first();
                             ++e.abbinate;
                             if (conRiga.contains(letture.Id(i)))
                                 continue;
                             conRiga.insert(letture.Id(i));
                             righeDettaglio << QVariantList{letture.Valore(i, "lavorazione_id"),
                                                            letture.Valore(i, "progressivo"),
                                                            letture.Id(i),
                                                            costanti::EnteZoz,
                                                            primo,
                                                            secondo};
                             ++e.modificate;
                         }
                         if (!inserisci({"lavorazione_id", "progressivo", "id_lettura", "codice_ente", "col1", "col2"},
                                        righeDettaglio, "progressivo = letture_dettaglio.progressivo"))
                             return EsitoChiave::Guasto(MySql::UltimoErrore);
                         Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
                         return e;
                     });
}

} // namespace recupero::dettaglio

namespace recupero::regole {

namespace {

EsitoChiave conclusa(EsitoChiave e)
{
    if (e.ok)
        e.Rapporto("", "Zux 4", "Procedura conclusa");
    return e;
}

} // namespace

EsitoChiave TelefoniEPadri(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"DULM-TELEFONI", "*.txt", {}},
                            [&](const QString &f) { return dettaglio::Telefoni(c.lavorazione, f, c.avanzamento); }));
}

EsitoChiave RecapitiDettaglio(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"GULVARO-RECAPITI", "*.csv", {}},
                            [&](const QString &f) { return dettaglio::Recapiti(c.lavorazione, f, c.avanzamento); }));
}

EsitoChiave ValoriPrese(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"Prese", "*.xls", "Non hai selezionato il file corretto"},
                            [&](const QString &f) { return dettaglio::Prese(f, c.avanzamento); }));
}

} // namespace recupero::regole
