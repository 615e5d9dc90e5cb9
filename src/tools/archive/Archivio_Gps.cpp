#include "tools/archive/Archivio_Gps.h"

#include "platform/Paths.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QRegularExpression>

namespace archivio_gps {

namespace {

const QStringList Sedi = {"zadovuviv", "kinu", "frusmalte", "dorvasco"};
const QStringList EntiGruppo = {"MORZ_ACQUE_2022", "FRUSMALTE_2022", "KINU_2022"};

// The day that ranks a reading: the actual reading day when given, else the reading day.
const QString GiornoEffettivo =
    QStringLiteral("concat(right(if(l.data_reale_lettura <> '', l.data_reale_lettura, l.data_lettura), 4), "
                   "substring(if(l.data_reale_lettura <> '', l.data_reale_lettura, l.data_lettura), 4, 2), "
                   "left(if(l.data_reale_lettura <> '', l.data_reale_lettura, l.data_lettura), 2))");

QString letturaSede(const QString &main, const QString &sede)
{
    return "select l.codice_utente, e.ente_nome_dettaglio as sede, "
           "if(l.matricola regexp '^[[:space:]]*[0-9]+[[:space:]]*$', "
           "cast(cast(trim(l.matricola) as unsigned) as char), trim(l.matricola)) as matricola, "
           "l.comune, sc.comune_unico, l.lettura, l.data_lettura, l.ora_lettura, l.segn1, l.latitudine, "
           "l.longitudine, " +
           GiornoEffettivo + " as data_corretta from `" + main + "_" + sede + "`.letture l join `" + main +
           "`.ente e on e.ente_id = l.codice_ente left join `" + main +
           "`.sede_comune sc on sc.comune = trim(l.comune) where l.stato in ('SPE', 'LET') and l.terminale <> '990' "
           "and l.latitudine <> '' and l.latitudine <> '-1,0' and " +
           GiornoEffettivo + " >= ?";
}

QString riga(const MySql::Recordset &rs)
{
    const QStringList campi = {Fuzioni::TXTNUM(rs.Field("codice_utente")),
                               rs.Txt("sede"),
                               rs.Txt("matricola"),
                               rs.Txt("comune"),
                               rs.Txt("comune_unico"),
                               Fuzioni::TXTNUM(rs.Field("lettura")),
                               rs.Txt("data_lettura"),
                               rs.Txt("ora_lettura"),
                               rs.Txt("segn1"),
                               rs.Txt("latitudine"),
                               rs.Txt("longitudine")};
    return campi.join(';');
}

EsitoGps errore(const QString &descrizione)
{
    EsitoGps e;
    static_cast<esiti::Esito &>(e) =
        esiti::Esito::Errore("#", "Errore", "Errore procedura CreaArchivioGPS_SLOM [ " + descrizione + " ]");
    return e;
}

} // namespace

QString DatabaseGruppo()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "SLOM_db_main", "slom").trimmed();
}

bool NomeDatabaseValido(const QString &nome)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,48}$"));
    return valido.match(nome).hasMatch();
}

QString LimiteData(const QString &data)
{
    if (!Fuzioni::IsData(data) || data.size() != 10)
        return {};
    return data.right(4) + data.mid(3, 2) + data.left(2);
}

QString IstruzioneArchivio(const QString &dbGruppo)
{
    QStringList parti;
    for (const QString &sede : Sedi)
        parti << letturaSede(dbGruppo, sede);
    // Grouped by meter, unified town and day, then numbered per meter and client by day, newest first.
    return "select codice_utente, sede, matricola, comune, comune_unico, lettura, data_lettura, ora_lettura, segn1, "
           "latitudine, longitudine from (select g.codice_utente, sc.sede, g.matricola, g.comune, g.comune_unico, "
           "g.lettura, g.data_lettura, g.ora_lettura, g.segn1, g.latitudine, g.longitudine, row_number() over "
           "(partition by g.matricola, g.sede order by g.data_corretta desc) as n from (select * from (" +
           parti.join(" union ") + ") u group by matricola, comune_unico, data_corretta) g left join `" + dbGruppo +
           "`.sede_comune sc on sc.comune = trim(g.comune)) r where n = 1 and comune is not null and comune <> '' "
           "order by matricola, comune_unico";
}

bool EnteGruppoCaricato()
{
    const int n = Fuzioni::TabellaEnti[0].ente_id;
    for (int i = 1; i <= n + 1 && i < int(Fuzioni::TabellaEnti.size()); ++i)
        if (EntiGruppo.contains(Fuzioni::TabellaEnti[size_t(i)].ente_nome.toUpper()))
            return true;
    return false;
}

EsitoGps CreaArchivioGps(const QString &dbGruppo, const QString &dataIn, const QString &cartella,
                         Fuzioni::Avanzamento *avanzamento)
{
    if (!NomeDatabaseValido(dbGruppo))
        return errore("nome del database del gruppo non valido: " + dbGruppo);
    const QString limite = LimiteData(dataIn);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, IstruzioneArchivio(dbGruppo), {limite, limite, limite, limite},
                       "nell'archivio delle posizioni GPS"))
        return errore(MySql::UltimoErrore);
    EsitoGps e;
    e.percorso = QDir(cartella).filePath(NomeFile);
    e.righe = rs.RecordCount();
    if (rs.Eof()) {
        Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
        return e;
    }
    QByteArray testo = Intestazione.toLatin1() + "\r\n";
    Fuzioni::AvanzamentoCadenzato barra(avanzamento);
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        barra.Aggiorna(i, e.righe);
        testo += importazione::AdAnsi(riga(rs)) + "\r\n";
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    if (!platform::paths::writeWholeFile(e.percorso, testo, "CreaArchivioGps"))
        return errore("file non scritto: " + e.percorso);
    return e;
}

void CreaReportCSV_GPS_SLOM()
{
    if (!EnteGruppoCaricato()) {
        main_prg::MostraMessaggio("#", "Funzioni speciali",
                                  "ATTENZIONE! Impossibile identificare l'ente SLOM! La procedura viene bloccata.");
        return;
    }
    const auto &console = funzioni_speciali::ConsoleAperta;
    const QString dataIn = console.periodo ? console.periodo().dataIn : QString();
    if (LimiteData(dataIn).isEmpty()) {
        main_prg::MostraMessaggio("#", "Funzioni speciali",
                                  "ATTENZIONE! per questa funzione è necessario specificare obbligatoriamente data "
                                  "di ingresso dataIn. La procedura viene bloccata.");
        return;
    }
    const EsitoGps e = CreaArchivioGps(DatabaseGruppo(), dataIn, main_prg::DirPrg, console.avanzamento);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Zux 4", "Terminata creazione file: " + e.percorso);
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("CreaReportCSV_GPS_SLOM", [](const QVariantList &) {
        CreaReportCSV_GPS_SLOM();
        return true;
    });
}

} // namespace archivio_gps
