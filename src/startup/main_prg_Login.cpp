#include "startup/main_prg_Login.h"

#include "platform/UiPort.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_LoginWeb.h"
#include "startup/main_prg_Messaggi.h"

#include <QCryptographicHash>

namespace main_prg {

namespace {

bool vale1(const MySql::Recordset &rs, const QString &colonna)
{
    return rs.TxtNum(colonna) == "1";
}

void accetta(const MySql::Recordset &rs)
{
    IdUtilizzatore = rs.TxtNum("id").toInt();
    NomeUtilizzatore = rs.Txt("nome");
    Permessi p;
    p.carichi = vale1(rs, "carichi");
    p.controlli = vale1(rs, "controlli");
    p.edita = vale1(rs, "edita");
    p.esporta = vale1(rs, "esporta");
    p.fatturazioni = vale1(rs, "fatturazioni");
    p.importa = vale1(rs, "importa");
    p.Letturisti = vale1(rs, "Letturisti");
    p.amministratore = vale1(rs, "amministratore");
    p.STORICO = vale1(rs, "STORICO");
    p.Enti = rs.Txt("Enti");
    p.funzioni_speciali = vale1(rs, "funzioni_speciali");
    PermessiUtilizzatore = p;
}

bool riprova(const QString &titolo, const QString &testo)
{
    return MostraMessaggio("?", titolo, testo);
}

// Mode 1: a password alone, checked against the stored digests.
bool accessoConPassword()
{
    for (;;) {
        ui::Answer a =
            ui::input("Password di Accesso", "Specifica la tua password di accesso al sistema ZUX 4", {}, "PWD");
        const QString password = Fuzioni::Trim(a.accepted ? a.text : QString());
        if (password.isEmpty()) {
            if (riprova("Password non inserita", "Non hai inserito la password, vuoi riprovare?"))
                continue;
            return false;
        }
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(0, rs, "select * from utilizzatori where password=? order by id",
                                  {Md5Password(password)}))
            return false;
        if (rs.Eof()) {
            NotificaLogger(false, {});
            if (riprova("Credenziali non valide", "La password inserita non è stata riconosciuta, vuoi riprovare?"))
                continue;
            return false;
        }
        NotificaLogger(true, rs.TxtNum("id"));
        accetta(rs);
        return true;
    }
}

// Mode 2: user name and password, the pair checked by the web back end.
bool accessoConUtente()
{
    for (;;) {
        ui::Answer a = ui::login("Inserisci credenziali");
        const QString utente = a.accepted ? a.text : QString();
        const QString password = a.accepted ? a.secret : QString();
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(0, rs, "select * from utilizzatori where nome=? order by id", {utente}))
            return false;
        if (rs.Eof()) {
            if (riprova("Credenziali non valide", "Nome utente non valido, vuoi riprovare?"))
                continue;
            return false;
        }
        if (LoginRest(utente, password) == "OK") {
            accetta(rs);
            return true;
        }
        if (!riprova("Credenziali non valide", "Credenziali non valide, vuoi riprovare?"))
            return false;
    }
}

} // namespace

QString Md5Password(const QString &password)
{
    // The server's md5() digests the text as the utf8mb4 connection sends it.
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

void AutenticaUtilizzatore()
{
    if (IdUtilizzatore > 0 || ModalitaAccesso < 1)
        return;
    if (ModalitaAccesso == 1)
        accessoConPassword();
    else if (ModalitaAccesso == 2)
        accessoConUtente();
    else
        ScriviLog("### Modalità di accesso non prevista [ " + QString::number(ModalitaAccesso) + " ]: nessun accesso");
}

} // namespace main_prg
