/*
 * Decides whether the user may open a part of the program, in two separate ways. VerificaPermesso
 * looks up a flag among the user's rights; VerificaPasswordSezione asks for a code and compares it
 * with one from the installation settings or with the code of the day from CodiceGiornaliero. Both
 * show their own refusal messages, so callers mostly need just the result.
 */
#include "shared/Fuzioni_Permessi.h"

#include "platform/UiPort.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QMessageAuthenticationCode>

namespace Fuzioni {

namespace {

using Permessi = main_prg::Permessi;

// Ties a section name to a member of the user's rights. Names are written in lower case because
// the lookup lowers its argument first.
struct Diritto {
    const char *sezione;
    bool Permessi::*flag;
};

const Diritto diritti[] = {
    {"importa", &Permessi::importa},
    {"carichi", &Permessi::carichi},
    {"edita", &Permessi::edita},
    {"esporta", &Permessi::esporta},
    {"letturisti", &Permessi::Letturisti},
    {"fatturazioni", &Permessi::fatturazioni},
    {"controlli", &Permessi::controlli},
    {"storico", &Permessi::STORICO},
    {"funzioni_speciali", &Permessi::funzioni_speciali},
};

const QString SezioniInstallazione = QStringLiteral("sezioni");

// A stored code of the installation settings, unscrambled; empty when none is configured.
QString codiceInstallazione(const QString &chiave)
{
    const QString cifrato = main_prg::ValoreInstallazione(SezioniInstallazione, chiave);
    return cifrato.isEmpty() ? QString() : CriptaDecripta(cifrato, "DECRIPTA");
}

// Both settings must be filled in and match the program folder and computer description; one
// missing setting means no exemption.
bool postazioneEsente()
{
    const QString cartella = main_prg::ValoreInstallazione(SezioniInstallazione, "cartella_esente");
    const QString postazione = main_prg::ValoreInstallazione(SezioniInstallazione, "postazione_esente");
    return !cartella.isEmpty() && !postazione.isEmpty() && main_prg::DirPrg == cartella &&
           main_prg::DescrizioneComputer == postazione;
}

// A code that is not configured arrives here empty and matches nothing, not even an empty entry.
bool uguale(const QString &immesso, const QString &codice)
{
    return !codice.isEmpty() && immesso == codice;
}

} // namespace

bool VerificaPermesso(const QString &sezione)
{
    // With an access mode of zero or below, rights are not consulted at all.
    if (main_prg::ModalitaAccesso <= 0)
        return true;
    const QString nome = sezione.toLower();
    bool esito = false;
    bool trovata = false;
    for (const Diritto &d : diritti) {
        if (nome == QLatin1String(d.sezione)) {
            esito = main_prg::PermessiUtilizzatore.*d.flag;
            trovata = true;
            break;
        }
    }
    // An unknown section is logged and stays refused, since esito is still false.
    if (!trovata)
        main_prg::ScriviLog("### Errore in VerificaPermesso: la sezione [ " + sezione + " ] non è un permesso");
    // For "storico" the refusal is silent; the caller gets just the false.
    if (!esito && nome != "storico")
        main_prg::MostraMessaggio("#", "Accesso Negato", "Non hai i permessi per accedere a questa funzionalità");
    return esito;
}

// Derives an eight-digit code from the section, the day and a configured key, so the same inputs
// give the same code on any computer. The result is empty for other sections, a missing key or an
// invalid date.
QString CodiceGiornaliero(const QString &sezione, const QDate &giorno)
{
    const QString nome = sezione.toLower();
    if (nome != "sistema" && nome != "critica")
        return {};
    const QString chiave = codiceInstallazione("chiave_" + nome);
    if (chiave.isEmpty() || !giorno.isValid())
        return {};
    // The signed text is the lower-case name followed by the date, such as "sistema20240315", so
    // the two sections and successive days sign different texts.
    const QByteArray firma = QMessageAuthenticationCode::hash((nome + giorno.toString("yyyyMMdd")).toUtf8(),
                                                              chiave.toUtf8(), QCryptographicHash::Sha256);
    // Joins the first eight bytes of the digest into one number, highest byte first.
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(firma[i]);
    // Keeps the last eight decimal digits and restores leading zeros: a remainder of 4217 gives
    // "00004217".
    return QString::number(n % 100000000ULL).rightJustified(8, '0');
}

namespace {

// Picks the code that belongs to the section: a fixed one for the first three names, the daily one
// for CRITICA, and either the daily or the admin one for SISTEMA. Other names are refused whatever
// is typed.
bool codiceGiusto(const QString &sezione, const QString &immesso)
{
    const QString nome = sezione.toUpper();
    if (nome == "ADMIN" || nome == "CLEAN" || nome == "PIATTAFORME")
        return uguale(immesso, codiceInstallazione(nome.toLower()));
    if (nome == "SISTEMA")
        return uguale(immesso, CodiceGiornaliero(nome, QDate::currentDate())) ||
               uguale(immesso, codiceInstallazione("admin"));
    if (nome == "CRITICA")
        return uguale(immesso, CodiceGiornaliero(nome, QDate::currentDate()));
    return false;
}

// A mistyped code is said and asked again, a few times at most.
constexpr int TentativiSezione = 3;

} // namespace

bool VerificaPasswordSezione(const QString &sezione)
{
    if (postazioneEsente())
        return true;
    for (int tentativo = 1; tentativo <= TentativiSezione; ++tentativo) {
        const ui::Answer risposta = ui::input("Questa sezione è protetta", "Password " + sezione, {}, "PWD");
        const QString immesso = risposta.accepted ? Trim(risposta.text) : QString();
        // Cancelling or leaving the box blank ends the check at once, without a message or further
        // attempts.
        if (immesso.isEmpty())
            return false;
        if (codiceGiusto(sezione, immesso))
            return true;
        main_prg::MostraMessaggio(
            "!", "Password errata",
            "La password della sezione " + sezione + " non è corretta" +
                (tentativo < TentativiSezione ? QStringLiteral(". Riprovare") : QStringLiteral(": accesso negato")));
    }
    return false;
}

bool IsFunzioneBloccataPerPiattaforma()
{
    if (!QStringLiteral("|NORB|BRUV|U7U").contains(main_prg::Azienda))
        return false;
    main_prg::MostraMessaggio("!", "Sezione Protetta",
                              "Spiacente, ma non sei autorizzato ad accedere a questa funzionalità");
    return true;
}

} // namespace Fuzioni
