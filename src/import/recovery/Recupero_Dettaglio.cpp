#include "import/recovery/Recupero_Dettaglio.h"

#include "import/reader/Lettore_Preavviso.h"
#include "import/recovery/Recupero_Costanti.h"
#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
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
    const auto riga = [&](LettureLavorazione &letture, int n, EsitoChiave &e) {
        const QStringList f = Campi(righe->at(n));
        if (f.isEmpty() || f[0].isEmpty())
            return EsitoChiave{};
        ++e.lette;
        if (f.size() < 4)
            return CampiInsufficienti(n + 1, int(f.size()), 4);
        if (!Fuzioni::IsNumeric(f[0]))
            return NonNumerico(n + 1, "codice utente", f[0]);
        const auto codice = file_ente::CodiceNumerico(f[0]);
        const QList<int> trovate = codice ? letture.PerNumero("codice_utente", *codice) : QList<int>{};
        for (int i : trovate) {
            letture.Imposta(i, "matricola_contatore_padre", Fuzioni::Trim(f[3]));
            letture.Imposta(i, "toponomastica", telefono(f[1]));
            letture.Imposta(i, "accuratezza_gps", telefono(f[2]));
        }
        ContaRiga(e, int(trovate.size()));
        return EsitoChiave{};
    };
    // The rows this key made before hold only its two phones: they go, the rows of other tools stay and
    // get the phones in their own two columns.
    const auto righeDettaglio = [&](LettureLavorazione &letture, EsitoChiave &) {
        if (!MySql::Esegui(1,
                           "delete from letture_dettaglio where progressivo = ? and concat(coalesce(col3, ''), "
                           "coalesce(col4, ''), coalesce(col5, ''), coalesce(col6, ''), coalesce(col7, ''), "
                           "coalesce(col8, ''), coalesce(col9, ''), coalesce(col10, '')) = ''",
                           {lavorazione.trimmed().toLongLong()}, "nella pulizia delle colonne aggiuntive"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);
        QList<QVariantList> valori;
        for (int i = 0; i < letture.Numero(); ++i)
            if (!letture.Testo(i, "toponomastica").isEmpty())
                valori << chiaveDettaglio(letture, i) + QVariantList{letture.Testo(i, "toponomastica"),
                                                                     letture.Testo(i, "accuratezza_gps"),
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     ""};
        if (!inserisci({"lavorazione_id", "progressivo", "id_lettura", "codice_ente", "col1", "col2", "col3", "col4",
                        "col5", "col6", "col7", "col8"},
                       valori, "col1 = values(col1), col2 = values(col2)"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);
        return EsitoChiave{};
    };
    return PerRighe(file_ente::Per::Numero, lavorazione,
                    ColonneLettura +
                        QStringList{"codice_utente", "matricola_contatore_padre", "toponomastica", "accuratezza_gps"},
                    "nei telefoni", 0, int(righe->size()), avanzamento, riga, righeDettaglio);
}

EsitoChiave Recapiti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    QList<QVariantList> valori;
    return PerRighe(
        file_ente::Per::Numero, lavorazione, ColonneLettura + QStringList{"codice_utente"}, "nei recapiti", 0,
        int(righe->size()), avanzamento,
        [&](LettureLavorazione &letture, int n, EsitoChiave &e) {
            const QStringList f = Campi(righe->at(n));
            if (f.size() < 7)
                return CampiInsufficienti(n + 1, int(f.size()), 7);
            ++e.lette;
            const auto codice = file_ente::CodiceNumerico(f[2]);
            if (!codice) {
                ++e.scartate;
                return EsitoChiave{};
            }
            const QList<int> trovate = letture.PerNumero("codice_utente", *codice);
            if (!trovate.isEmpty())
                valori << chiaveDettaglio(letture, trovate.first()) + QVariantList{Fuzioni::Trim(f[6])};
            ContaRiga(e, int(trovate.size()));
            return EsitoChiave{};
        },
        [&](LettureLavorazione &, EsitoChiave &) {
            return inserisci({"lavorazione_id", "progressivo", "id_lettura", "codice_ente", "col5"}, valori,
                             "col5 = values(col5)")
                       ? EsitoChiave{}
                       : EsitoChiave::Guasto(MySql::UltimoErrore);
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
    QList<QVariantList> valori;
    return PerRighe(
        file_ente::Per::Numero, QString::number(costanti::LavorazioneZoz), ColonneLettura + QStringList{"pdr"},
        "nei valori delle prese", 1, g->NumeroRighe(), avanzamento,
        [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
            const QString pdr = g->Cella(r, 0);
            if (pdr.isEmpty())
                return EsitoChiave{};
            ++e.lette;
            if (!Fuzioni::IsNumeric(pdr))
                return NonNumerico(r + 1, "PDR", pdr);
            const auto codice = file_ente::CodiceNumerico(pdr);
            const QList<int> trovate = codice ? letture.PerNumero("pdr", *codice) : QList<int>{};
            const QString primo = Fuzioni::Trim(g->Cella(r, 1));
            const QString secondo = Fuzioni::Trim(g->Cella(r, 2));
            if (primo.isEmpty() && secondo.isEmpty()) {
                ++e.scartate;
                return EsitoChiave{};
            }
            if (trovate.isEmpty())
                return EsitoChiave{};
            const int i = trovate.first();
            ++e.abbinate;
            if (conRiga.contains(letture.Id(i)))
                return EsitoChiave{};
            conRiga.insert(letture.Id(i));
            valori << QVariantList{letture.Valore(i, "lavorazione_id"),
                                   letture.Valore(i, "progressivo"),
                                   letture.Id(i),
                                   costanti::EnteZoz,
                                   primo,
                                   secondo};
            ++e.modificate;
            return EsitoChiave{};
        },
        [&](LettureLavorazione &, EsitoChiave &) {
            return inserisci({"lavorazione_id", "progressivo", "id_lettura", "codice_ente", "col1", "col2"}, valori,
                             "progressivo = letture_dettaglio.progressivo")
                       ? EsitoChiave{}
                       : EsitoChiave::Guasto(MySql::UltimoErrore);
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
