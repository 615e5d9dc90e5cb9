#include "shared/tables/Fuzioni_Sistema.h"

#include "shared/tables/Fuzioni_Colonne.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace Fuzioni {

namespace {

using main_prg::ScriviLog;

const QString ContestoSystem = QStringLiteral("nel caricare la tabella system");

bool mostraErroreSystem(const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore Carico Tabella System",
                              "Errore nel caricare la tabella System [ " + descrizione + " ]");
    return false;
}

bool erroreSystem(const QString &descrizione)
{
    mostraErroreSystem(descrizione);
    MySql::ScriviErrore(ContestoSystem, descrizione);
    return false;
}

// The installation whose branches each have a maps key of their own, kept in the installation
// settings (section google_maps, key = the branch name).
const QString InstallazioneChiaviPerSede = QStringLiteral("MORZ_ACQUE");
const QStringList SediConChiave = {QStringLiteral("DEREZ"), QStringLiteral("KINU"), QStringLiteral("FRUSMALTE")};

QString chiaveMappaDellaSede()
{
    const QString sede = main_prg::Sede_Nome.toUpper();
    return SediConChiave.contains(sede) ? main_prg::ValoreInstallazione("google_maps", sede) : QString();
}

} // namespace

bool CaricaTabellaSystem()
{
    using namespace main_prg;
    ScriviLog("sono in funzione CaricaTabellaSystem...");
    MySql::Recordset rs;
    const QString sql = "select * from `system`";
    if (!MySql::Esegui(0, rs, sql, {}, ContestoSystem))
        return mostraErroreSystem(MySql::UltimoErrore);
    Ambiente = rs.HasField("ambiente") ? QString() : QStringLiteral("PRODUZIONE");
    if (!rs.Eof()) {
        if (Ambiente.isEmpty())
            Ambiente = TXT(rs.Field("ambiente"));
        ScriviLog("leggo token autorizzativo...");
        TokenApi.clear();
        // A schema older than the upgrade that adds these columns reads as "no token": the
        // upgrade then runs and the next pass of the start-up reads them.
        const QVariant token = rs.Field("token_autorizzativo");
        if (rs.HasField("token_autorizzativo") && token.isNull())
            return erroreSystem(colonne::ErroreNull);
        TokenApi = TXT(token);
        ScriviLog("leggo foto su blob...");
        FotoSuBlob = colonne::Flag(rs.Field("Foto_su_Blob"));
        ScriviLog("leggo foto in locale ...");
        FotoInLocale = colonne::Flag(rs.Field("Foto_in_Locale"));
        ScriviLog("leggo obbligo richiesta censimenti in importa_lav ...");
        ObbligoCensimentiInImporta = colonne::Flag(rs.Field("Obbligo_Richiesta_Censimenti_in_Importa_Lav"));
        ScriviLog("leggo credenziali acceso zux4 ...");
        const QVariant modo = rs.Field("CREDENZIALI_ACCESSO_ZUX_4");
        qint64 n = 0;
        QString errore;
        if (rs.HasField("CREDENZIALI_ACCESSO_ZUX_4")) {
            if (modo.isNull())
                return erroreSystem(colonne::ErroreNull);
            if (!colonne::Intero(modo.toString(), -32768, 32767, n, &errore))
                return erroreSystem(errore);
            ModalitaAccesso = int(n);
        }
        // From here a value that cannot be read leaves its default and the load goes on.
        LavorazioniArchiviateDalla = 0;
        ScriviLog("leggo lavorazioni_archiviate_dalla ...");
        if (colonne::Numero(rs.Field("lavorazioni_archiviate_dalla"), -32768, 32767, n))
            LavorazioniArchiviateDalla = qint16(n);
        ScriviLog("leggo google_maps_key ...");
        if (rs.HasField("google_maps_key"))
            ChiaveGoogleMaps = TXT(rs.Field("google_maps_key"));
        if (Azienda.toUpper() == InstallazioneChiaviPerSede)
            ChiaveGoogleMaps = chiaveMappaDellaSede();
    }
    rs.Close();
    ScriviLog("fine caricamento tabella system");
    return true;
}

} // namespace Fuzioni
