#include "tools/migration/Travaso_Righe.h"

#include "shared/Fuzioni_Numeri.h"
#include "tools/migration/Esiti_Zux3_Trascodifica.h"

#include <QRegularExpression>
#include <QStringList>

namespace migrazione {

namespace {

// How a column's value is made: from the work order, read as a number, as a literal, or derived.
enum class Tipo {
    Lavorazione,
    Appalto,
    Progressivo,
    IndiceFile,
    Numero,
    Testo,
    Periodicita,
    StatoContatore,
    Segn1,
    Nota,
    Editata
};

struct Colonna {
    const char *nome;
    Tipo tipo;
    const char *sorgente = "";
};

const Colonna colonne[] = {
    {"lavorazione_id", Tipo::Lavorazione},
    {"appalto_id", Tipo::Appalto},
    {"progressivo", Tipo::Progressivo},
    {"sequenza", Tipo::Numero, "letsequenza"},
    {"stato", Tipo::Testo, "letstato"},
    {"carico", Tipo::Numero, "letcarico"},
    {"terminale", Tipo::Numero, "letterminale"},
    {"pdr", Tipo::Numero, "letpdr"},
    {"zona", Tipo::Numero, "letzona"},
    {"libro", Tipo::Numero, "letlibro"},
    {"pagina", Tipo::Numero, "letpagina"},
    {"codice_utente", Tipo::Numero, "letposizione"},
    {"utente", Tipo::Testo, "letutente"},
    {"ordine_vie", Tipo::Numero, "letordinevie"},
    {"ordine_civici", Tipo::Numero, "letordcivici"},
    {"ordine_utenti", Tipo::Numero, "letordineutenti"},
    {"indirizzo", Tipo::Testo, "letindirizzo"},
    {"civico", Tipo::Testo, "letcivico"},
    {"civico_nuovo", Tipo::Testo, "letnewciv"},
    {"barrato", Tipo::Testo, "letestcivico"},
    {"scala", Tipo::Testo, "letscala"},
    {"piano", Tipo::Testo, "letpiano"},
    {"interno", Tipo::Testo, "letinterno"},
    {"localita", Tipo::Testo, "letlocalita"},
    {"comune", Tipo::Testo, "letcomune"},
    {"cap", Tipo::Testo, "letcap"},
    {"provincia", Tipo::Testo, "letprovincia"},
    {"periodicita", Tipo::Periodicita, "letflagmensili"},
    {"fornitura", Tipo::Testo, "lettipofornitura"},
    {"misuratore", Tipo::Testo, "letsiglamis"},
    {"matricola", Tipo::Testo, "letplacca"},
    {"matricola_nuova", Tipo::Testo, "letnewmat"},
    {"cifre", Tipo::Testo, "letcifremis"},
    {"cifre_nuove", Tipo::Testo, "letnewcifremis"},
    {"anno", Tipo::Testo, "letannocontatore"},
    {"acc", Tipo::Testo, "letACC"},
    {"note", Tipo::Testo, "letnotecontatore"},
    {"note_nuove", Tipo::Testo, "letdescacc"},
    {"ubicazione", Tipo::Testo, "letubicazione"},
    {"stato_contatore", Tipo::StatoContatore, "letstatopdr"},
    {"lettura_precedente_ente", Tipo::Testo, "letletturapre"},
    {"data_lettura_precedente_ente", Tipo::Testo, "letdataletturapre"},
    {"letmin", Tipo::Testo, "LetMin"},
    {"letmax", Tipo::Testo, "letMax"},
    {"data_lettura", Tipo::Testo, "letdataletturafatta"},
    {"ora_lettura", Tipo::Testo, "letoralettura"},
    {"lettura", Tipo::Testo, "letletturafatta"},
    {"consumo", Tipo::Testo, "letconsumofatto"},
    {"segn1", Tipo::Segn1},
    {"flag", Tipo::Testo, "letflag"},
    {"nota", Tipo::Nota},
    {"tentativi", Tipo::Numero, "lettentativi"},
    {"editata_da_programma", Tipo::Editata, "lettureeditatadaprg"},
    {"numero_satelliti", Tipo::Numero, "letnumsatelliti"},
    {"latitudine", Tipo::Testo, "letlatitudine"},
    {"longitudine", Tipo::Testo, "letlongitudine"},
    {"indice_file", Tipo::IndiceFile},
    {"codice_ente", Tipo::Numero, "CodiceEnte"},
    {"numero_invio", Tipo::Numero, "letnuminvio"},
};

// The column list as the old files have it: two blanks after "anno,", one blank after the last.
const QString &elencoColonne()
{
    static const QString elenco = [] {
        QString e;
        const int n = int(std::size(colonne));
        for (int i = 0; i < n; ++i) {
            const QString nome = colonne[i].nome;
            e += nome + (i == n - 1 ? " " : nome == "anno" ? ",  " : ", ");
        }
        return e;
    }();
    return elenco;
}

QString periodicita(const QString &flag)
{
    return flag == "R" ? QStringLiteral("E") : flag;
}

QString statoContatore(const QString &stato)
{
    static const QHash<QString, QString> stati = {{"CHIUSO", "C"}, {"ATTIVO", "A"}, {"SIGILLATO", "S"}};
    return stati.value(stato);
}

// The outcome reaches the reading only through the note: the VEMBO set maps no note code.
QString notaTrascodificata(const TabellaMdb &t, int r)
{
    const auto txt = [&](const char *c) { return t.Valore(r, c).value_or(QString()); };
    QString segn1, nota = txt("letnotaletturista");
    TrascodificaEsitoVEMBOInZux4(txt("letesito"), txt("letsegn"), txt("letill"), txt("letina"), segn1, nota,
                                 txt("letACC"));
    return nota;
}

QString valore(const Colonna &c, const TabellaMdb &t, int r, const ContestoRighe &ctx)
{
    const ValoreMdb v = c.sorgente[0] ? t.Valore(r, c.sorgente) : std::nullopt;
    switch (c.tipo) {
    case Tipo::Lavorazione:
        return ctx.lavorazioneId;
    case Tipo::Appalto:
        return "1";
    case Tipo::Progressivo:
        return ctx.progressivo;
    case Tipo::IndiceFile:
        return ctx.indiceFile;
    case Tipo::Numero:
        return NumeroMdb(v);
    case Tipo::Testo:
        return campo_txt(v);
    case Tipo::Periodicita:
        return campo_txt(periodicita(v.value_or(QString())));
    case Tipo::StatoContatore:
        return campo_txt(statoContatore(v.value_or(QString())));
    case Tipo::Segn1:
        return campo_txt(QString());
    case Tipo::Nota:
        return campo_txt(notaTrascodificata(t, r));
    case Tipo::Editata:
        return v.value_or(QString()) == "S" ? "1" : "0";
    }
    return {};
}

} // namespace

QString campo_txt(const ValoreMdb &v)
{
    QString t = v.value_or(QString());
    t.replace('\\', "\\\\").replace('\'', '^');
    return "'" + t + "'";
}

QString NumeroMdb(const ValoreMdb &v)
{
    return v && Fuzioni::IsNumeric(*v) ? v->trimmed() : QStringLiteral("0");
}

std::optional<QString> TabellaQuotata(const QString &nome)
{
    static const QRegularExpression valido("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$");
    if (!valido.match(nome).hasMatch())
        return std::nullopt;
    return "`" + QString(nome).replace('.', "`.`") + "`";
}

QString RigaTravaso(const TabellaMdb &letture, int riga, const ContestoRighe &contesto)
{
    QStringList valori;
    for (const Colonna &c : colonne)
        valori << valore(c, letture, riga, contesto);
    return "INSERT INTO " + contesto.tabella + " ( " + elencoColonne() + " ) VALUES ( " + valori.join(',') + ");";
}

} // namespace migrazione
