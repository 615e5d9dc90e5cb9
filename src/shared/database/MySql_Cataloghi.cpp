#include "shared/database/MySql_Cataloghi.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <cmath>

namespace MySql {

namespace {

using caricamenti::RecordCatalogo;
using caricamenti::TabellaCataloghi;

int numeroVoci()
{
    bool ok = false;
    int n = TabellaCataloghi[0].codice.toInt(&ok);
    return ok ? std::clamp(n, 0, int(TabellaCataloghi.size()) - 1) : 0;
}

QString chiave(const QString &campo, int enteId, const QString &valore)
{
    return campo + QChar(0x1f) + QString::number(enteId) + QChar(0x1f) + valore;
}

QString testoNumero(const QString &t)
{
    return Fuzioni::NumeroInTesto(Fuzioni::ValoreTesto(t));
}

// The id of a number text, or empty when it is not a whole number.
QString testoId(double v)
{
    return v == std::floor(v) && std::fabs(v) < 4e9 ? QString::number(qint64(v)) : QString();
}

// Positions of the entries by the keys the transcoder looks them up by. An import scans and adds over
// hundreds of thousands of records, so the entries are found by key rather than by a walk of the
// table; the index follows each reload of the catalogue and each entry added here.
class Indice {
public:
    enum Tipo { Codice, Descrizione, CodiceNumero, Indirizzo, Id, Tipi };

    int cerca(Tipo tipo, const QString &k)
    {
        aggiorna();
        return chiavi_[tipo].value(k, 0);
    }
    // The entry just put after the last one in use.
    void aggiungi(int pos)
    {
        if (generazione_ != caricamenti::GenerazioneCataloghi || numero_ != pos - 1)
            return aggiorna();
        if (primoVuoto_ == pos - 1 && TabellaCataloghi[size_t(pos)].id != 0)
            primoVuoto_ = pos;
        indicizza(pos, pos <= primoVuoto_);
        numero_ = pos;
    }

private:
    void aggiorna()
    {
        if (generazione_ == caricamenti::GenerazioneCataloghi && numero_ == numeroVoci())
            return;
        for (auto &h : chiavi_)
            h.clear();
        generazione_ = caricamenti::GenerazioneCataloghi;
        numero_ = numeroVoci();
        // Look-ups by code or description stop at the first entry without id, as the walk did.
        primoVuoto_ = 0;
        while (primoVuoto_ < numero_ && TabellaCataloghi[size_t(primoVuoto_ + 1)].id != 0)
            ++primoVuoto_;
        for (int k = 1; k <= numero_; ++k)
            indicizza(k, k <= primoVuoto_);
    }
    // The first entry of a key wins, as in a walk from the top.
    void indicizza(int pos, bool perValore)
    {
        const RecordCatalogo &e = TabellaCataloghi[size_t(pos)];
        auto primo = [&](Tipo t, const QString &k) {
            if (!chiavi_[t].contains(k))
                chiavi_[t].insert(k, pos);
        };
        primo(Id, chiave(e.nome_campo, e.ente_id, QString::number(e.id)));
        if (!perValore)
            return;
        primo(Codice, chiave(e.nome_campo, e.ente_id, e.codice));
        primo(Descrizione, chiave(e.nome_campo, e.ente_id, e.descrizione));
        primo(CodiceNumero, chiave(e.nome_campo, e.ente_id, e.codice.trimmed()));
        if (e.nome_campo == "indirizzo")
            primo(Indirizzo, chiave(e.nome_campo, e.ente_id, testoNumero(e.codice.trimmed().left(5))));
    }

    QHash<QString, int> chiavi_[Tipi];
    int generazione_ = -1;
    int numero_ = -1;
    int primoVuoto_ = 0;
};

Indice &indice()
{
    static Indice i;
    return i;
}

// Asks whether to go on; "No" stops the run that is transcoding.
void errore(const QString &testo, int fase)
{
    if (main_prg::MostraMessaggio("?", "Errore CATALOGHI",
                                  "Errore [ " + testo + " ]. Vuoi continuare comunque l'importazione?")) {
        main_prg::ScriviLog("### Errore trascodifica cataloghi alla fase " + QString::number(fase) + " [ " + testo +
                            " ]");
        return;
    }
    main_prg::MostraMessaggio("!", "Errore CATALOGHI",
                              "Attenzione! Importazione interrotta dall'utente. Comunicare il problema all'assistenza. "
                              "Il file in importazione non verrà importato");
    TrascodificaInterrotta = true;
}

// Stores a value seen for the first time and gives its new id. A row that could not be added is a
// fault the operator is asked about: its "0" would otherwise be stored and shipped as the value.
QString aggiungi(const QString &campo, const QString &v, bool perCodice, const Fuzioni::RecordAppalto &a)
{
    const QString codice = perCodice ? v : QString();
    const QString descrizione = perCodice ? QString() : v;
    bool inserita = false;
    const auto inserisci = [&] {
        inserita = Esegui(1, "insert into cataloghi (codice, Descrizione, ente_id, Nome_Campo) values (?, ?, ?, ?)",
                          {codice, descrizione, a.ente_id, campo}, "nell'aggiungere la voce di catalogo " + campo);
        return inserita && UltimoIdInserito != "0";
    };
    // On its own the row goes with an id that could not be read, so that the next occurrence does not
    // add a second one; in the caller's transaction that read fails the insert already.
    const bool aggiunta = TransazioneAperta(1) ? inserisci() : InTransazione(1, inserisci);
    if (!aggiunta) {
        // The next occurrence of the value tries again.
        const bool senzaId = inserita && UltimoIdInserito == "0";
        errore("la voce " + v + " del catalogo " + campo + " non si è potuta aggiungere: " +
                   (senzaId ? QStringLiteral("il database non ne ha dato l'id") : UltimoErrore),
               2);
        return "0";
    }
    const int pos = numeroVoci() + 1;
    if (size_t(pos) >= TabellaCataloghi.size())
        TabellaCataloghi.resize(size_t(pos) + 1); // a full catalogue grows rather than losing the value
    RecordCatalogo &e = TabellaCataloghi[size_t(pos)];
    e.id = UltimoIdInserito.toInt();
    e.nome_campo = campo;
    e.ente_id = a.ente_id;
    e.codice = codice;
    e.descrizione = descrizione;
    // This client's values added by description are looked up by code too.
    if (!perCodice && a.ente_nome.toUpper() == "PRUV")
        e.codice = v;
    TabellaCataloghi[0].codice = QString::number(pos);
    indice().aggiungi(pos);
    return UltimoIdInserito;
}

QString importa(const QString &campo, const QString &valore, const Fuzioni::RecordAppalto &a, const QString &opzione)
{
    const QString v = QString(valore).remove('\'');
    const QString cliente = a.ente_nome.toUpper();
    if (cliente == "JOV" || cliente == "TESK_2019" || cliente == "TESK_EXT") {
        // Look up only: these clients' catalogues come complete from their own files.
        if (campo == "indirizzo") {
            int pos = indice().cerca(Indice::Indirizzo, chiave(campo, a.ente_id, testoNumero(v)));
            return pos ? TabellaCataloghi[size_t(pos)].descrizione : "0";
        }
        int pos = indice().cerca(Indice::CodiceNumero, chiave(campo, a.ente_id, testoNumero(v).trimmed()));
        return pos ? QString::number(TabellaCataloghi[size_t(pos)].id) : "0";
    }
    const bool perCodice = opzione.toUpper() == "CODICE";
    int pos = indice().cerca(perCodice ? Indice::Codice : Indice::Descrizione, chiave(campo, a.ente_id, v));
    if (pos)
        return QString::number(TabellaCataloghi[size_t(pos)].id);
    if (v.isEmpty())
        return "0";
    return aggiungi(campo, v, perCodice, a);
}

QString baseCampo(const QString &campo)
{
    for (const char *s : {"_nuova", "_nuovo", "_nuove"}) {
        int i = campo.indexOf(s);
        if (i >= 0)
            return campo.left(i);
    }
    return campo;
}

// Classes written as numbers, with or without their leading "G".
QString classe(const QString &testo, const QString &opzione)
{
    if (opzione != "CALNUM" && opzione != "CALGNUM")
        return testo;
    QString r = testo.startsWith('G') ? Fuzioni::TogliPrimi(testo, 1) : testo;
    if (Fuzioni::IsNumeric(r))
        r = Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(r));
    return opzione == "CALGNUM" ? "G" + r : r;
}

QString esporta(const QString &campo, const QString &valore, const Fuzioni::RecordAppalto &a, const QString &opzione)
{
    const QString base = baseCampo(campo);
    const int pos = indice().cerca(Indice::Id, chiave(base, a.ente_id, testoId(Fuzioni::ValoreNumerico(valore))));
    if (!pos)
        return "0";
    const RecordCatalogo &e = TabellaCataloghi[size_t(pos)];
    const QString r = opzione == "CODICE" ? e.codice : e.descrizione;
    return base == "classe" ? classe(r, opzione) : r;
}

} // namespace

QString TrascodificaCatalogo(const QString &campo, const QString &valore, const QString &direzione, int appaltoId,
                             const QString &opzione)
{
    if (TrascodificaInterrotta)
        return "0";
    const int fase = direzione == ">" ? 2 : 0;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a) {
        errore("indice appalto fuori intervallo (" + QString::number(appaltoId) + ")", fase);
        return "0";
    }
    if (direzione == ">")
        return importa(campo, valore, *a, opzione);
    if (direzione != "<" || valore.isEmpty())
        return "0";
    if (!Fuzioni::IsNumeric(valore)) {
        errore("valore non numerico: " + valore, fase);
        return "0";
    }
    return esporta(campo, valore, *a, opzione);
}

} // namespace MySql
