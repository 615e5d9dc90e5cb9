#include "tools/reports/Report_Servizi_Causale.h"

#include "platform/Http.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace servizi_causale {

namespace {

const QStringList ColonneLettura = {"codice_utente",
                                    "matricola",
                                    "matricola_contatore_padre",
                                    "acc",
                                    "acc_nuova",
                                    "stato_contatore",
                                    "contatto_preavviso",
                                    "comune",
                                    "localita",
                                    "indirizzo",
                                    "civico",
                                    "barrato",
                                    "ubicazione",
                                    "note"};
// Which decoding each of the columns 0 to 13 takes.
using Decodifica = QString (*)(const QString &);
const QHash<QString, Decodifica> Decodifiche = {
    {"acc", &Accessibilita}, {"acc_nuova", &Accessibilita}, {"stato_contatore", &StatoContatore}};

Tabella errore(const QString &testo)
{
    Tabella t;
    static_cast<esiti::Esito &>(t) = esiti::Esito::Errore("#", "Funzioni speciali", testo);
    return t;
}

QString cella(const MySql::Recordset &rs, const QString &colonna)
{
    const QString valore = rs.Txt(colonna);
    const auto d = Decodifiche.constFind(colonna);
    return d == Decodifiche.constEnd() ? valore : (*d)(valore);
}

// One photo's cell; a page that does not answer leaves it empty, and is counted and logged.
QString fotoDaPagina(const QString &base, const QString &indirizzo, int &nonLette)
{
    const platform::HttpResult r = MySql::LeggiPaginaWeb(indirizzo, foto::TempoMassimoMs);
    if (!r.ok) {
        ++nonLette;
        main_prg::ScriviLog("### Report servizi per causale: nome della foto non letto [ " + indirizzo + " ] [ " +
                            r.error + " ]");
        return {};
    }
    return CellaFoto(base, r.innerBodyText());
}

bool sedeValida(QString &sede)
{
    bool ok = false;
    const int id = main_prg::Sede_id.trimmed().toInt(&ok);
    if (!ok || id < 0 || id >= int(Fuzioni::TabellaSedi.size()))
        return false;
    sede = Fuzioni::TabellaSedi[size_t(id)].sede_nome;
    return true;
}

} // namespace

QString Accessibilita(const QString &codice)
{
    static const QHash<QString, QString> testi = {
        {"A", "ACCESSIBILE"}, {"N", "NON ACCESSIBILE"}, {"P", "PARZIALMENTE ACCESSIBILE"}};
    return testi.value(codice);
}

QString StatoContatore(const QString &codice)
{
    static const QHash<QString, QString> testi = {{"A", "ATTIVO"}, {"C", "CHIUSO"}};
    return testi.value(codice);
}

QString BasePagine()
{
    QString base = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "DULM_dir_foto", {}).trimmed();
    if (!base.isEmpty() && !base.endsWith('/'))
        base += '/';
    return base;
}

QString IndirizzoNomeFoto(const QString &base, const QString &progressivo, const QString &sequenza, int idFoto,
                          const QString &azienda, const QString &sede)
{
    const platform::FormFields campi = {{"progressivo", progressivo},
                                        {"sequenza", sequenza},
                                        {"id_foto", QString::number(idFoto)},
                                        {"w", {}},
                                        {"h", {}},
                                        {"azienda", azienda},
                                        {"sede", sede},
                                        {"cartellafoto", {}}};
    return base + "get_nomefoto_ftp.php?" + platform::encodeQuery(campi);
}

QString CellaFoto(const QString &base, const QString &risposta)
{
    if (!risposta.contains(QLatin1String(".jpg")) || Fuzioni::Trim(risposta).isEmpty())
        return {};
    return base + risposta;
}

QString NomeFileProposto(const QString &descrizione)
{
    QString nome = descrizione;
    nome.replace('/', '-').replace(' ', '_');
    return Fuzioni::NomeCartellaSicuro("Report_estrazione_servizi_con_causale_" + nome + ".xlsx");
}

Tabella CreaTabella(const QString &idLavorazione, const QString &codice, const QString &base, const QString &azienda,
                    const QString &sede, Fuzioni::Avanzamento *avanzamento)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select progressivo, sequenza, " + ColonneLettura.join(", ") +
                           " from letture where lavorazione_id = ? and stato = 'SPE' and (segn1 = ? or segn2 = ?) "
                           "order by id",
                       {idLavorazione.toLongLong(), codice, codice}, "nel report servizi per causale",
                       MySql::Origine::Tabelle))
        return errore(MySql::UltimoErrore);
    Tabella t;
    t.righe << Intestazioni;
    Fuzioni::AvanzamentoCadenzato barra(avanzamento);
    const int totale = rs.RecordCount();
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        barra.Aggiorna(i, totale);
        QStringList riga;
        for (const QString &colonna : ColonneLettura)
            riga << cella(rs, colonna);
        for (int n = 1; n <= 3; ++n)
            riga << fotoDaPagina(base,
                                 IndirizzoNomeFoto(base, rs.Txt("progressivo"), rs.Txt("sequenza"), n, azienda, sede),
                                 t.fotoNonLette);
        t.righe << riga;
    }
    return t;
}

bool SalvaTabella(const QList<QStringList> &righe, const QString &percorso, QString *errore)
{
    platform::spreadsheet::SheetData foglio;
    foglio.rows = righe;
    foglio.fontName = "Arial";
    for (int c = 0; c <= UltimaColonnaTesto; ++c)
        foglio.textColumns << c;
    foglio.fills << platform::spreadsheet::SheetData::Fill{0, 0, 0, int(Intestazioni.size()) - 1, 0xFFFF00};
    for (int c = 0; c < Intestazioni.size(); ++c) {
        qsizetype larghezza = 0;
        for (const QStringList &r : righe)
            larghezza = std::max(larghezza, r.value(c).size());
        foglio.columnWidths << double(larghezza + 2);
    }
    return platform::spreadsheet::writeXlsx(percorso, {foglio}, errore);
}

bool CreaReportServiziPerCausale(const QString &codice, const QString &descrizione)
{
    const QString base = BasePagine();
    if (base.isEmpty()) {
        main_prg::MostraMessaggio("#", "Funzioni speciali",
                                  "ATTENZIONE! Indirizzo del sito delle foto di DULM non impostato "
                                  "(PARAMETRI/DULM_dir_foto)");
        return false;
    }
    QString sede;
    if (!sedeValida(sede))
        return false;
    const Tabella t = CreaTabella(main_prg::IdLavorazioneCorrente, codice, base, main_prg::Azienda, sede,
                                  funzioni_speciali::ConsoleAperta.avanzamento);
    Fuzioni::AggiornaAvanzamento(funzioni_speciali::ConsoleAperta.avanzamento, 0, 1);
    if (!t.ok)
        return false;
    // The dialog asks before it replaces a file; a cancel ends the run unsaved.
    const ui::Answer scelta = ui::saveFile("Creazione report servizi da causale per DULM",
                                           QDir::home().filePath(NomeFileProposto(descrizione)), "*.xlsx");
    if (!scelta.accepted || scelta.text.trimmed().isEmpty())
        return false;
    QString percorso = scelta.text;
    if (QFileInfo(percorso).suffix().isEmpty())
        percorso += ".xlsx";
    QString motivo;
    if (!SalvaTabella(t.righe, percorso, &motivo)) {
        main_prg::ScriviLog("### Report servizi per causale non salvato [ " + percorso + " ] [ " + motivo + " ]");
        return false;
    }
    return true;
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("CreaReportServiziPerCausale", [](const QVariantList &a) {
        return CreaReportServiziPerCausale(a.value(0).toString(), a.value(1).toString());
    });
}

} // namespace servizi_causale
