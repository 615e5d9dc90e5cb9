#include "shared/database/MySql_Localita.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <QSet>

namespace MySql {

namespace {

QString errore(const QString &titolo, const QString &testo, const QString &valore)
{
    main_prg::MostraMessaggio("#", titolo, "Errore[ " + testo + " ]");
    return valore;
}

QString fuoriIntervallo(int appaltoId)
{
    return "indice appalto fuori intervallo (" + QString::number(appaltoId) + ")";
}

QString testoNumero(const QString &t)
{
    return Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(t));
}

// ---- localities -------------------------------------------------------------------------------

const Fuzioni::RecordLocalita *cercaLocalita(const QString &ente, const QString &valore, const QString &direzione)
{
    const bool numero = Fuzioni::IsNumeric(valore);
    const QString valoreNumero = numero ? testoNumero(valore) : QString();
    for (size_t k = 1; k < Fuzioni::TabellaLocalita.size(); ++k) {
        const Fuzioni::RecordLocalita &e = Fuzioni::TabellaLocalita[k];
        if (e.codice_ente != ente)
            continue;
        if (direzione == ">") {
            // Codes that are both numbers match by value (07 is 7).
            const bool pari =
                numero && Fuzioni::IsNumeric(e.codice) ? testoNumero(e.codice) == valoreNumero : e.codice == valore;
            if (pari)
                return &e;
        } else if (direzione == "<" && valore == e.localita) {
            return &e;
        }
    }
    return nullptr;
}

QString chiediLocalita(const QString &codice)
{
    const QString titolo = "Codifica nuova Località";
    const QString proposta = "Località sconosciuta [" + codice + "]";
    auto chiedi = [&] {
        return Fuzioni::ChiediInput("S", titolo,
                                    "Attenzione! Nel file dell'ente appare il codice [" + codice +
                                        "] che non è abbinato ad alcuna località. Prego specificarla manualmente",
                                    proposta);
    };
    QString risposta = chiedi();
    while (risposta.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", titolo,
                                  "Attenzione! Non è possibile NON specificare una località per il codice [" + codice +
                                      "], prego specificarne una oppure lasciare la dicitura " + proposta);
        risposta = chiedi();
    }
    return risposta;
}

// ---- meter places -----------------------------------------------------------------------------

enum class Confronto {
    CodiceSenzaSpazi, // the value equals the entry's trimmed code
    ValoreSenzaSpazi, // the trimmed value equals the entry's code
    IdTesto,          // the value equals the entry's id as text
    IdNumero,         // the value read as a number equals the id (a value that is not a number fails)
    Codice,           // the value equals the code exactly
    Descrizione,      // the value in capitals equals the trimmed description in capitals
};
enum class Dato { Id, Codice, Descrizione, EnteId };

struct Prova {
    Confronto confronto;
    Dato dato;
};
using Regola = QList<Prova>;

bool corrisponde(Confronto c, const Fuzioni::RecordLocazione &e, const QString &valore)
{
    switch (c) {
    case Confronto::CodiceSenzaSpazi:
        return valore == e.codice.trimmed();
    case Confronto::ValoreSenzaSpazi:
        return valore.trimmed() == e.codice;
    case Confronto::IdTesto:
        return valore == QString::number(e.id);
    case Confronto::IdNumero:
        return Fuzioni::ValoreNumerico(valore) == e.id;
    case Confronto::Codice:
        return valore == e.codice;
    case Confronto::Descrizione:
        return valore.toUpper() == e.Descrizione.trimmed().toUpper();
    }
    return false;
}

QString dato(Dato d, const Fuzioni::RecordLocazione &e)
{
    switch (d) {
    case Dato::Id:
        return QString::number(e.id);
    case Dato::Codice:
        return e.codice;
    case Dato::Descrizione:
        return e.Descrizione;
    case Dato::EnteId:
        return QString::number(e.ente_id);
    }
    return {};
}

// Every entry of the client in table order; on each entry the tests run in the rule's order.
QString applica(int enteId, const Regola &regola, const QString &valore)
{
    for (size_t k = 1; k < Fuzioni::TabellaLocazioni.size(); ++k) {
        const Fuzioni::RecordLocazione &e = Fuzioni::TabellaLocazioni[k];
        if (e.ente_id != enteId)
            continue;
        for (const Prova &p : regola)
            if (corrisponde(p.confronto, e, valore))
                return dato(p.dato, e);
    }
    return valore;
}

QHash<QString, const Regola *> perClienti(std::initializer_list<std::pair<QStringList, const Regola *>> gruppi)
{
    QHash<QString, const Regola *> t;
    for (const auto &[clienti, regola] : gruppi)
        for (const QString &c : clienti)
            t[c] = regola;
    return t;
}

const Regola &regolaImportazione(const QString &cliente)
{
    static const Regola codiceSenzaSpazi = {{Confronto::CodiceSenzaSpazi, Dato::Id}};
    static const Regola descrizione = {{Confronto::ValoreSenzaSpazi, Dato::Descrizione}};
    static const Regola comune = {{Confronto::ValoreSenzaSpazi, Dato::Id}};
    static const auto regole = perClienti({{{"JOV", "VEMBO"}, &codiceSenzaSpazi}, {{"WIB"}, &descrizione}});
    return *regole.value(cliente, &comune);
}

const Regola &regolaEsportazione(const QString &cliente)
{
    static const Regola perId = {{Confronto::IdTesto, Dato::Codice}};
    static const Regola codiceODescrizione = {{Confronto::ValoreSenzaSpazi, Dato::Codice},
                                              {Confronto::IdTesto, Dato::Descrizione}};
    static const Regola codiceOId = {{Confronto::ValoreSenzaSpazi, Dato::Codice}, {Confronto::IdTesto, Dato::Codice}};
    static const Regola ente = {{Confronto::IdTesto, Dato::EnteId}};
    static const Regola id = {{Confronto::ValoreSenzaSpazi, Dato::Id}};
    static const Regola comune = {{Confronto::ValoreSenzaSpazi, Dato::Codice}};
    static const auto regole = perClienti(
        {{{"DRULA", "SORMELVINATA", "GRUVO_SVILUPPO", "CUVELSTO2000", "7OKUR_CSV", "CUVREL", "COMUNE_SANTA_BRUSTA",
           "BOLVIN", "KROLI", "JOV", "VORGAMELLISTUNE", "FELSORBI", "DREVONILA", "ACQUE_GAMBRUZI_2020", "TESK_2023",
           "OBLUNDA", "JUZ", "OBLUNDA_SOSTITUZIONI_2022", "OBLUNDA_SOSTITUZIONI_TUDREK"},
          &perId},
         {{"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019", "SULVANO_BARI", "FRUM"}, &codiceODescrizione},
         {{"SOMBREL", "SOMBREL_WUQ", "COMUNE DI DERBUSCA", "GRAN_BROLT_ACQUA_2020", "BRUK", "PRUV", "7OKUR"},
          &codiceOId},
         {{"VOLPU"}, &ente},
         {{"DORBANEX"}, &id}});
    return *regole.value(cliente, &comune);
}

QString decodifica(int appaltoId, const QString &valore, const QString &direzione)
{
    static const Regola importazione = {{Confronto::Codice, Dato::Descrizione}};
    static const Regola esportazione = {{Confronto::IdNumero, Dato::Codice}};
    const QString titolo = "Errore su Get_localita_codificata";
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a)
        return errore(titolo, fuoriIntervallo(appaltoId), valore);
    if (direzione == ">")
        return applica(a->ente_id, importazione, valore);
    if (direzione != "<")
        return valore;
    if (!Fuzioni::IsNumeric(valore))
        return errore(titolo, "valore non numerico: " + valore, valore);
    return applica(a->ente_id, esportazione, valore);
}

} // namespace

QString Get_localita_codificata(int appaltoId, const QString &valore, const QString &direzione)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a)
        return errore("Errore su Get_localita_codificata", fuoriIntervallo(appaltoId), valore);
    const QString ente = QString::number(a->ente_id);
    if (const Fuzioni::RecordLocalita *e = cercaLocalita(ente, valore, direzione))
        return direzione == ">" ? e->localita : e->codice;
    if (direzione != ">")
        return valore;
    const QString localita = chiediLocalita(valore);
    // A failed insert is reported by EseguiQuery; the code is then asked again at its next occurrence.
    if (EseguiQuery(1, "insert into localita (codice, localita, codice_ente) values (?, ?, ?)",
                    {valore, localita, a->ente_id}))
        Fuzioni::CaricaLocalita();
    return localita;
}

QString Get_locazione_codificata(int appaltoId, const QString &valore, const QString &direzione)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a)
        return errore("Errore su Get_locazione_codificata", fuoriIntervallo(appaltoId), valore);
    const QString cliente = a->ente_nome.toUpper();
    if (direzione == ">")
        return applica(a->ente_id, regolaImportazione(cliente), valore);
    if (direzione == "<")
        return applica(a->ente_id, regolaEsportazione(cliente), valore);
    return valore;
}

QString GetLocazioneDaUbicazione(int appaltoId, const QString &valore, const QString &direzione)
{
    static const QSet<QString> clienti = {"CENTRO_GOSTRA_SERVIZI2017", "ACQUETORSIE", "ACQUE_DEL_DORSEDO"};
    static const Regola perDescrizione = {{Confronto::Descrizione, Dato::Id}};
    static const Regola perId = {{Confronto::IdTesto, Dato::Descrizione}};
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a)
        return errore("Errore su GET_LOCAZIONE_DA_UBICAZIONE_ORU2017", fuoriIntervallo(appaltoId), valore);
    if (!clienti.contains(a->ente_nome.toUpper()))
        return valore;
    if (direzione == "<")
        return applica(a->ente_id, perDescrizione, valore);
    if (direzione == ">")
        return applica(a->ente_id, perId, valore);
    return valore;
}

QString DecodificaLocazione(int appaltoId, const QString &valore, const QString &direzione)
{
    return decodifica(appaltoId, valore, direzione);
}

QString DecodificaLocazioneNuova(int appaltoId, const QString &valore, const QString &direzione)
{
    return decodifica(appaltoId, valore, direzione);
}

} // namespace MySql
