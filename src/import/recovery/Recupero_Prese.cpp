#include "import/recovery/Recupero_Prese.h"

#include "import/recovery/Recupero_Costanti.h"
#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QHash>

namespace recupero::prese {

namespace {

using file_ente::LettureLavorazione;

// A description as the database compares it: letters in either case, blanks at the end not counted.
QString chiave(const QString &t)
{
    return Fuzioni::RTrim(t).toUpper();
}

// The reading answers (decoded), the tap point's decoded answers and those written as they stand.
const QList<std::pair<int, QString>> RisposteLettura = {{8, "presenza_rubinetto"}, {9, "fabbricante"},
                                                        {10, "conforme_mid"},      {11, "tipologia_contatore"},
                                                        {12, "portata"},           {13, "lunghezza_contatore"}};
const QList<std::pair<int, QString>> RispostePresa = {{15, "alloggiamento"},
                                                      {20, "tipologia_montante"},
                                                      {21, "misura_montante"},
                                                      {22, "stato_montante"},
                                                      {23, "tipologia_allaccio"}};
const QList<std::pair<int, QString>> MisurePresa = {
    {16, "altezza_alloggiamento"}, {17, "larghezza_alloggiamento"}, {18, "diametro_alloggiamento"}};
const int ColonnaCifre = 14;
const int ColonnaIgiene = 19;

// The client's catalogue entries by field name and description, and its operations by description:
// the first id of each.
struct Codifiche {
    QHash<QString, QString> cataloghi; // "name|DESCRIPTION" -> id
    QHash<QString, QString> operazioni;
    bool Carica(QString &errore)
    {
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs, "select id, nome_campo, descrizione from cataloghi where ente_id = ? order by id",
                           {costanti::EnteTesk}, "nella lettura del catalogo")) {
            errore = MySql::UltimoErrore;
            return false;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString k = rs.Txt("nome_campo").toLower() + "|" + chiave(rs.Txt("descrizione"));
            if (!cataloghi.contains(k))
                cataloghi.insert(k, Fuzioni::Trim(rs.Txt("id")));
        }
        MySql::Recordset op;
        if (!MySql::Esegui(0, op, "select id, descrizione from operazioni where ente_id = ? order by id",
                           {costanti::EnteTesk}, "nella lettura delle operazioni")) {
            errore = MySql::UltimoErrore;
            return false;
        }
        for (; !op.Eof(); op.MoveNext())
            if (!operazioni.contains(chiave(op.Txt("descrizione"))))
                operazioni.insert(chiave(op.Txt("descrizione")), op.Txt("id"));
        return true;
    }
};

struct Attivita {
    QString tabella, chiaveEntita, nome, descrizione, valore;
    QVariant entita;
};

// What one row writes, once every answer of it decoded.
struct ModificaRiga {
    int lettura = -1;
    QString fabbricante, cifre;
    QList<Attivita> attivita;
};

EsitoChiave erroreDecodifica(const QString &testo)
{
    return EsitoChiave::Rifiuto("!", "Errore decodifica", testo);
}

} // namespace

EsitoChiave Carica(const QString &lavorazione, const QString &fornitura, const QString &file,
                   Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    EsitoChiave e;
    QList<QVariantList> prese, erogazioni;
    const qlonglong numero = lavorazione.trimmed().toLongLong();
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        ++e.lette;
        const QString erogazione = Fuzioni::Trim(g->Cella(r, 24));
        const QString presa = Fuzioni::Trim(g->Cella(r, 32));
        if (erogazione.isEmpty() || presa.isEmpty()) {
            ++e.scartate;
            continue;
        }
        prese << QVariantList{presa, costanti::EnteTesk, numero, fornitura};
        erogazioni << QVariantList{presa, erogazione, numero, erogazione};
        ++e.modificate;
    }
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    // A point already stored keeps every value it has.
    const auto inserisci = [&](const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                               const QString &seEsiste) {
        constexpr qsizetype Blocco = 500;
        const QString segnaposti = "(" + QStringList(colonne.size(), "?").join(", ") + ", now())";
        for (qsizetype da = 0; da < righe.size(); da += Blocco) {
            QString sql = "insert into " + tabella + " (" + colonne.join(", ") + ", data_ora) values ";
            QVariantList valori;
            for (qsizetype k = da; k < std::min(righe.size(), da + Blocco); ++k) {
                sql += (k > da ? ", " : "") + segnaposti;
                valori << righe[k];
            }
            if (!MySql::Esegui(1, sql + " on duplicate key update " + seEsiste, valori, "nel caricamento delle prese"))
                return false;
            Fuzioni::AggiornaAvanzamento(avanzamento, int(std::min(righe.size(), da + Blocco)), int(righe.size()));
        }
        return true;
    };
    if (!inserisci("punti_presa", {"punto_presa_id", "ente_id", "progressivo", "fornitura"}, prese,
                   "punto_presa_id = punto_presa_id") ||
        !inserisci("punti_erogazione", {"punto_presa_id", "punto_erogazione_id", "progressivo", "campo_collegato"},
                   erogazioni, "punto_erogazione_id = punto_erogazione_id") ||
        !t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    e.abbinate = e.modificate;
    return e;
}

EsitoChiave Modifica(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    Codifiche codifiche;
    if (!codifiche.Carica(errore))
        return EsitoChiave::Guasto(errore);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select punto_presa_id, campo_collegato from punti_erogazione where progressivo = ?",
                       {lavorazione.trimmed().toLongLong()}, "nella lettura dei punti di erogazione"))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    QHash<QString, QString> presaDi; // the serial a delivery point is linked to -> its tap point
    for (; !rs.Eof(); rs.MoveNext())
        if (!presaDi.contains(chiave(rs.Txt("campo_collegato"))))
            presaDi.insert(chiave(rs.Txt("campo_collegato")), rs.Txt("punto_presa_id"));

    return SuLetture(
        file_ente::Per::Numero, lavorazione, {"matricola", "fabbricante", "cifre_nuove"}, "nella modifica delle prese",
        [&](LettureLavorazione &letture) {
            EsitoChiave e;
            QList<ModificaRiga> modifiche;
            // Every row is decoded first: the first one that cannot be stops the run before anything is written.
            for (int r = 1; r < g->NumeroRighe(); ++r) {
                ++e.lette;
                const auto cella = [&](int c) { return Fuzioni::Trim(g->Cella(r, c)); };
                const QString matricola = cella(7);
                if (cella(6).isEmpty() || matricola.isEmpty())
                    return EsitoChiave::Rifiuto("!", "Errore",
                                                "Matricola e/o punto presa non trovato. Procedura interrotta");
                const QList<int> trovate = letture.PerTesto("matricola", matricola);
                if (trovate.isEmpty())
                    return EsitoChiave::Rifiuto("!", "Errore",
                                                "Lettura non trovata nell'attuale lavorazione con matricola: " +
                                                    matricola + "\r\n Procedura interrotta");
                const auto presa = presaDi.constFind(chiave(matricola));
                if (presa == presaDi.constEnd())
                    return EsitoChiave::Rifiuto("!", "Errore",
                                                "Punto presa non trovato nell'attuale lavorazione con matricola: " +
                                                    matricola + "\r\n Procedura interrotta");
                ModificaRiga m;
                m.lettura = trovate.first();
                const auto codice = [&](const QString &nome, const QString &testo) -> std::optional<QString> {
                    const auto c = codifiche.cataloghi.constFind(nome + "|" + chiave(testo));
                    return c == codifiche.cataloghi.constEnd() ? std::nullopt : std::optional<QString>(*c);
                };
                for (const auto &[colonna, nome] : RisposteLettura) {
                    const auto c = codice(nome, cella(colonna));
                    if (!c)
                        return erroreDecodifica("Per la colonna " + nome + " non esiste la descrizione " +
                                                cella(colonna) + ". Procedura interrotta.");
                    m.attivita << Attivita{"letture_attivita", "id_lettura", nome,
                                           cella(colonna),     *c,           letture.Id(m.lettura)};
                    if (nome == "fabbricante")
                        m.fabbricante = *c;
                }
                for (const auto &[colonna, nome] : RispostePresa) {
                    const auto c = codice(nome, cella(colonna));
                    if (!c)
                        return erroreDecodifica("Per la colonna " + nome + " non esiste la descrizione " +
                                                cella(colonna) + ". Procedura interrotta.");
                    m.attivita << Attivita{"attivita", "entita_id", nome, cella(colonna), *c, *presa};
                }
                for (const auto &[colonna, nome] : MisurePresa)
                    m.attivita << Attivita{"attivita", "entita_id", nome, cella(colonna), cella(colonna), *presa};
                m.cifre = cella(ColonnaCifre);
                QString codiciIgiene;
                for (const QString &parte : cella(ColonnaIgiene).split('-')) {
                    if (Fuzioni::Trim(parte).isEmpty() || Fuzioni::Trim(parte) == "-")
                        continue;
                    const auto op = codifiche.operazioni.constFind(chiave(parte));
                    if (op == codifiche.operazioni.constEnd())
                        return erroreDecodifica("Per l'igene non risulta codificato il valore " + parte +
                                                ". Procedura interrotta.");
                    codiciIgiene += *op + "-";
                }
                if (!codiciIgiene.isEmpty() && codiciIgiene != "-")
                    m.attivita << Attivita{"attivita",           "entita_id",  "sicurezza_igene",
                                           cella(ColonnaIgiene), codiciIgiene, *presa};
                modifiche << m;
            }
            for (int k = 0; k < modifiche.size(); ++k) {
                const ModificaRiga &m = modifiche[k];
                Fuzioni::AggiornaAvanzamento(avanzamento, k + 1, int(modifiche.size()));
                for (const Attivita &a : m.attivita)
                    if (!MySql::Esegui(1,
                                       "update " + a.tabella + " set act_description = ?, act_value = ? where " +
                                           a.chiaveEntita + " = ? and act_name = ?",
                                       {a.descrizione, a.valore, a.entita, a.nome}, "nella modifica delle prese"))
                        return EsitoChiave::Guasto(MySql::UltimoErrore);
                letture.Imposta(m.lettura, "fabbricante", m.fabbricante);
                if (!m.cifre.isEmpty())
                    letture.Imposta(m.lettura, "cifre_nuove", m.cifre);
                ++e.abbinate;
                ++e.modificate;
            }
            Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
            return e;
        });
}

} // namespace recupero::prese

namespace recupero::regole {

EsitoChiave CaricaPrese(const Contesto &c, Contatori &)
{
    const int appalto = c.appalto.trimmed().toInt();
    const QString fornitura = appalto > 0 && appalto < int(Fuzioni::TabellaAppalti.size())
                                  ? Fuzioni::TabellaAppalti[size_t(appalto)].fornitura_id
                                  : QString();
    QString file;
    EsitoChiave e = ConFile(
        c, {"Prese", "*.xls", "Non hai selezionato il file corretto"},
        [&](const QString &f) { return prese::Carica(c.lavorazione, fornitura, f, c.avanzamento); }, &file);
    if (!e.ok)
        return e;
    e.Rapporto("!", "Caricamento prese",
               e.modificate ? "Sono state caricate le prese di " + QString::number(e.modificate) + " utenze"
                            : QString("NOn sono state caricate prese dal file scelto"));
    file_ente::LogUtente("caricamento prese tesk da file xls: " + file + " per la lav. " + c.lavorazione,
                         c.lavorazione);
    return e;
}

EsitoChiave ModificaPrese(const Contesto &c, Contatori &)
{
    QString file;
    EsitoChiave e = ConFile(
        c, {c.azienda.toUpper() + " modifica prese TESK", "*.xls", "Non hai selezionato il file .xls corretto"},
        [&](const QString &f) { return prese::Modifica(c.lavorazione, f, c.avanzamento); }, &file);
    if (!e.ok)
        return e;
    e.Rapporto("", "Esito", "Procedura completata");
    file_ente::LogUtente("Aggiornamento dati prese " + file + " per la lav. " + c.lavorazione, c.lavorazione);
    return e;
}

} // namespace recupero::regole
