#include "import/recovery/Recupero_Preavvisi.h"

#include "import/recovery/Recupero_Costanti.h"
#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::preavvisi {

namespace {

using file_ente::LettureLavorazione;

const QStringList ColonneAvviso = {"pdr",       "codice_utente",      "stato",
                                   "terminale", "modalita_preavviso", "contatto_preavviso",
                                   "data_fine", "fascia_oraria"};

// Sets the columns on every reading of the list that `ammessa` lets through; true when one changed.
bool imposta(LettureLavorazione &l, const QList<int> &letture, const QList<std::pair<QString, QVariant>> &valori,
             const std::function<bool(int)> &ammessa = {})
{
    bool cambiata = false;
    for (int i : letture) {
        if (ammessa && !ammessa(i))
            continue;
        for (const auto &[colonna, valore] : valori)
            l.Imposta(i, colonna, valore);
        cambiata = true;
    }
    return cambiata;
}

// The workbook rows of the two PDR keys: `valori` gives what a row writes, nothing to pass it over.
EsitoChiave perPdrDaFoglio(
    const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento,
    const std::function<std::optional<QList<std::pair<QString, QVariant>>>(const file_ente::Griglia &, int)> &valori)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    return PerRighe(file_ente::Per::Numero, lavorazione, ColonneAvviso, "nei preavvisi da file xls", 0,
                    g->NumeroRighe(), avanzamento, [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
                        ++e.lette;
                        const auto pdr = file_ente::CodiceNumerico(g->Cella(r, 6));
                        const auto v = pdr ? valori(*g, r) : std::nullopt;
                        if (!v) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        ContaRiga(e, imposta(letture, letture.PerNumero("pdr", *pdr), *v));
                        return EsitoChiave{};
                    });
}

// The lines of a ";" file from `daRiga`, each handed to `riga` with its number (from 1) and fields.
EsitoChiave
perRighe(const QString &lavorazione, const QString &file, int daRiga, Fuzioni::Avanzamento *avanzamento,
         const std::function<EsitoChiave(LettureLavorazione &, int, const QStringList &, EsitoChiave &)> &riga)
{
    return PerLinee(file_ente::Per::Numero, lavorazione, file, daRiga,
                    ColonneAvviso + QStringList{"acc", "base_di_computo", "note"}, "nei preavvisi da file", avanzamento,
                    [&](LettureLavorazione &letture, int n, const QString &testo, EsitoChiave &e) {
                        return riga(letture, n, Campi(testo), e);
                    });
}

} // namespace

QString DataAnnoPrima(const QString &data)
{
    // Written from the day the text names, so that a day or month of one digit still gives that day.
    return Fuzioni::IsData(data) ? Fuzioni::ValoreData(data).toString("yyyy-MM-dd") : QString();
}

QString FasciaBreve(const QString &fascia)
{
    return QString(fascia).remove(":00:00").replace(" - ", "-");
}

EsitoChiave Contatti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return perPdrDaFoglio(lavorazione, file, avanzamento,
                          [](const file_ente::Griglia &g, int r) -> std::optional<QList<std::pair<QString, QVariant>>> {
                              const QList<std::pair<int, int>> ordine = {{8, 1}, {7, 2}, {11, 3}};
                              for (const auto &[colonna, modo] : ordine) {
                                  const QString cella = Fuzioni::Trim(g.Cella(r, colonna));
                                  if (cella.isEmpty())
                                      continue;
                                  const QString contatto = PuliziaContatto(cella, false);
                                  if (Fuzioni::Trim(contatto).isEmpty())
                                      return std::nullopt;
                                  return QList<std::pair<QString, QVariant>>{{"contatto_preavviso", contatto},
                                                                             {"modalita_preavviso", modo}};
                              }
                              return std::nullopt;
                          });
}

EsitoChiave Marche(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return perPdrDaFoglio(lavorazione, file, avanzamento, [](const file_ente::Griglia &, int) {
        return std::optional<QList<std::pair<QString, QVariant>>>(
            {{"contatto_preavviso", QString("xxxxxxxxxx")}, {"modalita_preavviso", 9}});
    });
}

EsitoChiave ConTerminale(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return perRighe(lavorazione, file, 0, avanzamento,
                    [](LettureLavorazione &letture, int n, const QStringList &f, EsitoChiave &e) -> EsitoChiave {
                        ++e.lette;
                        const auto codice = f.isEmpty() ? std::nullopt : file_ente::CodiceNumerico(f[0]);
                        if (!codice || !Fuzioni::IsNumeric(f[0])) {
                            ++e.scartate;
                            return {};
                        }
                        if (f.size() < 10)
                            return CampiInsufficienti(n, int(f.size()), 10);
                        const QString tipo = Fuzioni::Trim(f[3]).toUpper();
                        const int modo = tipo == "CELLULARE" ? 1 : tipo == "EMAIL" ? 2 : tipo == "TELEFONO" ? 3 : 0;
                        const QString contatto = modo ? PuliziaContatto(f[4], true) : QString();
                        const QString fascia = FasciaBreve(f[9]);
                        const QString data = DataAnnoPrima(f[8]);
                        if (!modo || contatto.isEmpty() || data.isEmpty() || fascia.isEmpty()) {
                            ++e.scartate;
                            return {};
                        }
                        // Only readings not yet in a load are released to the notice terminal.
                        ContaRiga(e, imposta(letture, letture.PerNumero("codice_utente", *codice),
                                             {{"stato", QString("ASS")},
                                              {"terminale", costanti::TerminalePreavvisi},
                                              {"modalita_preavviso", modo},
                                              {"contatto_preavviso", contatto},
                                              {"data_fine", data},
                                              {"fascia_oraria", fascia}},
                                             [&](int i) { return InStato(letture, i, {"NUL"}); }));
                        return {};
                    });
}

EsitoChiave PerPdr(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return perRighe(lavorazione, file, 0, avanzamento,
                    [](LettureLavorazione &letture, int n, const QStringList &f, EsitoChiave &e) -> EsitoChiave {
                        if (f.isEmpty() || f[0].isEmpty())
                            return {};
                        ++e.lette;
                        if (f.size() < 5)
                            return CampiInsufficienti(n, int(f.size()), 5);
                        if (!Fuzioni::IsNumeric(f[0]))
                            return NonNumerico(n, "PDR", f[0]);
                        const auto pdr = file_ente::CodiceNumerico(f[0]);
                        if (!pdr || !Fuzioni::IsNumeric(f[1])) {
                            ++e.scartate;
                            return {};
                        }
                        ContaRiga(e, imposta(letture, letture.PerNumero("pdr", *pdr),
                                             {{"modalita_preavviso", Fuzioni::NumeroSql(f[1])},
                                              {"contatto_preavviso", f[2]},
                                              {"data_fine", f[3]},
                                              {"fascia_oraria", f[4]}}));
                        return {};
                    });
}

EsitoChiave Vicine(const QString &lavorazione, const QString &file, const QDate &oggi,
                   Fuzioni::Avanzamento *avanzamento)
{
    return perRighe(lavorazione, file, 1, avanzamento,
                    [&oggi](LettureLavorazione &letture, int n, const QStringList &f, EsitoChiave &e) -> EsitoChiave {
                        ++e.lette;
                        if (f.size() < 10)
                            return CampiInsufficienti(n, int(f.size()), 10);
                        const QString data = DataAnnoPrima(f[7]);
                        if (data.isEmpty())
                            return EsitoChiave::Guasto("riga " + QString::number(n) + ": data non valida (" + f[7] +
                                                       ")");
                        const qint64 giorni = oggi.daysTo(Fuzioni::ValoreData(f[7]));
                        const auto pdr = file_ente::CodiceNumerico(f[1]);
                        const auto codice = file_ente::CodiceNumerico(f[2]);
                        if (giorni < -60 || giorni > 30 || !pdr || !codice) {
                            ++e.scartate;
                            return {};
                        }
                        const QString fascia = f[8].size() == 4 ? "0" + f[8] : f[8];
                        const QString a = Fuzioni::Trim(f[9]);
                        const QString acc = a == "S" ? "A" : a == "P" ? "P" : a == "N" ? "N" : "";
                        const QList<int> perCodice = letture.PerNumero("codice_utente", *codice);
                        ContaRiga(e, imposta(letture, letture.PerNumero("pdr", *pdr),
                                             {{"acc", acc},
                                              {"base_di_computo", f[0]},
                                              {"data_fine", data},
                                              {"fascia_oraria", fascia},
                                              {"note", f[7] + " " + f[8] + " (" + f[0] + ")"}},
                                             [&](int i) { return perCodice.contains(i); }));
                        return {};
                    });
}

} // namespace recupero::preavvisi

namespace recupero::regole {

namespace {

using Foglio = EsitoChiave (*)(const QString &, const QString &, Fuzioni::Avanzamento *);

EsitoChiave daFoglio(const Contesto &c, const QString &titolo, const QString &errato, Foglio applica)
{
    QString file;
    EsitoChiave e = ConFile(
        c, {titolo, "*.xls", errato}, [&](const QString &f) { return applica(c.lavorazione, f, c.avanzamento); },
        &file);
    if (!e.ok)
        return e;
    RapportoConteggio(
        e, "Conteggio preavvisi rilevati",
        "Sono stati aggiornati %1 utenti per i preavvisi sulla lavorazione con progressivo: " + c.lavorazione,
        "Nessun utente aggiornato per preavviso ",
        "Spiacente! Non si sono trovati utenti da preavvisare nella lavorazione con progressivo: " + c.lavorazione);
    file_ente::LogUtente(
        "Aggiornamento utenti per preavvisi 218 da file csv: " + file + " per la lav. " + c.lavorazione, c.lavorazione);
    return e;
}

EsitoChiave conclusa(EsitoChiave e)
{
    if (e.ok)
        e.Rapporto("", "Zux 4", "Procedura conclusa");
    return e;
}

} // namespace

EsitoChiave ContattiPreavviso(const Contesto &c, Contatori &)
{
    return daFoglio(c, c.azienda.toUpper() + " Recupero utenti da preavvisare",
                    "Non hai selezionato il file .xls corretto", preavvisi::Contatti);
}

EsitoChiave MarchePreavviso(const Contesto &c, Contatori &)
{
    return daFoglio(c, c.azienda.toUpper() + " Recupero utenti FELSORBI da preavvisare",
                    "Non hai selezionato il file corretto", preavvisi::Marche);
}

EsitoChiave PreavvisiConTerminale(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"Preavvisi Gruppo SLOM", "*.csv", {}}, [&](const QString &f) {
        return preavvisi::ConTerminale(c.lavorazione, f, c.avanzamento);
    }));
}

EsitoChiave PreavvisiPerPdr(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"Preavvisi VOBY", "*.csv", {}},
                            [&](const QString &f) { return preavvisi::PerPdr(c.lavorazione, f, c.avanzamento); }));
}

EsitoChiave VisiteVicine(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"File ragione sociale KYV", "*.csv", {}}, [&](const QString &f) {
        return preavvisi::Vicine(c.lavorazione, f, QDate::currentDate(), c.avanzamento);
    }));
}

} // namespace recupero::regole
