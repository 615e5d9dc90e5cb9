#include "import/replycards/Cartoline_Settimane.h"

#include "platform/UiPort.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <QObject>

namespace cartoline {

namespace {

const char *const ComuniZaq[] = {"001 - Torino",
                                 "008 - Collegno",
                                 "011 - Grugliasco",
                                 "029 - Rivoli",
                                 "029 - Cascine Vica",
                                 "029 - Cascine Vica - Rivoli",
                                 "029 - Alpignano",
                                 "030 - Buttigliera",
                                 "031 - Rosta",
                                 "037 - Beinasco",
                                 "038 - Bruino",
                                 "039 - Candiolo",
                                 "040 - Giaveno",
                                 "044 - Piossasco",
                                 "045 - Rivalta",
                                 "046 - Sangano",
                                 "049 - Avigliana",
                                 "052 - Villarbasse",
                                 "055 - Castagnole",
                                 "056 - Coazze",
                                 "057 - Trana",
                                 "059 - Condove",
                                 "064 - Reano",
                                 "065 - Valgioie",
                                 "070 - Sant^Ambrogio",
                                 "072 - Villardora",
                                 "076 - Bussoleno",
                                 "077 - Caprie",
                                 "082 - Susa",
                                 "091 - Chiusa S. Michele",
                                 "096 - Vaie",
                                 "098 - Borgone Susa",
                                 "113 - Leini",
                                 "116 - Rubiana",
                                 "120 - Almese",
                                 "124 - Riva presso Ghieri",
                                 "125 - San Didero",
                                 "204 - Meana di Susa",
                                 "222 - Sant^Antonino",
                                 "264 - None",
                                 "285 - San Secondo",
                                 "289 - Torre Pellice",
                                 "292 - Vigone",
                                 "294 - Villar Pellice",
                                 "296 - Virle",
                                 "297 - Mattie",
                                 "298 - San Giorio di Susa"};

const char *const ComuniDorvasco[] = {"001 - Torino",
                                      "133 - Agliè",
                                      "134 - Alice Superiore",
                                      "135 - Alpette",
                                      "136 - Bairo",
                                      "163 - Baldissero C.se",
                                      "164 - Borgiallo",
                                      "137 - Borgofranco d\\'Ivrea",
                                      "138 - Brosso",
                                      "139 - Castellamonte",
                                      "165 - Castelnuovo Nigra",
                                      "166 - Ceresole Reale",
                                      "167 - Chiesanuova",
                                      "168 - Ciconio",
                                      "169 - Cintano",
                                      "170 - Cuorgnè",
                                      "140 - Colleretto Castelnuovo",
                                      "141 - Cuceglio",
                                      "171 - Favria",
                                      "143 - Forno C.se",
                                      "173 - Frassinetto",
                                      "174 - Infria",
                                      "175 - Issiglio",
                                      "144 - Levone",
                                      "145 - Locana",
                                      "176 - Lugnacco",
                                      "177 - Lusigliè",
                                      "146 - Meugliano",
                                      "178 - Noasca",
                                      "147 - Oglianico",
                                      "161 - Ozegna",
                                      "179 - Pecco",
                                      "148 - Pertusio",
                                      "180 - Pont Canavese",
                                      "149 - Rivara",
                                      "150 - Rivarolo C.se",
                                      "181 - Ronco Canavese",
                                      "182 - Rueglio",
                                      "151 - Salassa",
                                      "183 - San Colombano Belmonte",
                                      "186 - San Martino C.se",
                                      "152 - San Ponso",
                                      "153 - Settimo Vittone",
                                      "154 - Sparone",
                                      "155 - Torre Canavese",
                                      "156 - Trausella",
                                      "157 - Valperga",
                                      "158 - Vialfrè",
                                      "159 - Vico Canavese",
                                      "160 - Vidracco",
                                      "187 - Vistrorio"};

template <std::size_t N> QStringList Elenco(const char *const (&voci)[N])
{
    QStringList l;
    for (const char *v : voci)
        l << QString::fromUtf8(v);
    return l;
}

QString Etichetta(int numero, const QDate &primo, const QDate &ultimo)
{
    return QStringLiteral("%1 - %2 - %3")
        .arg(numero, 2, 10, QChar('0'))
        .arg(primo.toString("dd/MM/yyyy"), ultimo.toString("dd/MM/yyyy"));
}

bool SoloCifre(const QString &testo)
{
    if (testo.isEmpty())
        return false;
    for (const QChar c : testo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

void INSERIMENTO_CARTOLINE_SCANSIONATE()
{
    const QString azienda = main_prg::Azienda.toUpper();
    if (azienda != u"ZAQ_METERS" && azienda != u"DORVASCO" && azienda != u"GPS") {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Questa funzionalità non è configurata per la tua azienda");
        return;
    }
    if (QObject *w = ui::makeWindow(QStringLiteral("frmSettaggiScansioni"))) {
        ui::showModal(w);
        delete w;
    }
}

QStringList ElencoSettimane(const QDate &oggi)
{
    const QDate inizio(oggi.year() - 2, 1, 1);
    QStringList vecchie;
    int contatore = 0;
    QDate primo = inizio;
    for (QDate d = inizio.addDays(1); d <= oggi; d = d.addDays(1)) {
        if (d.dayOfWeek() != Qt::Monday)
            continue;
        if (d.month() == 1 && d.day() >= 5 && d.day() <= 11)
            contatore = 1;
        vecchie << Etichetta(contatore, primo, d.addDays(-1));
        ++contatore;
        primo = d;
    }
    QStringList r;
    for (auto i = vecchie.crbegin(); i != vecchie.crend(); ++i)
        r << *i;
    return r;
}

Settimana LeggiSettimana(const QString &etichetta)
{
    const QStringList p = etichetta.split(QStringLiteral(" - "));
    Settimana s;
    s.numero = p.value(0).trimmed();
    s.primo = p.value(1).trimmed();
    s.ultimo = p.value(2).trimmed();
    return s;
}

QString NomeLavorazioneCartoline(const QString &cosa, const QString &etichetta)
{
    const Settimana s = LeggiSettimana(etichetta);
    return cosa + " Settimana " + s.numero + ' ' + etichetta.mid(24, 4);
}

QString CodiceSettimana(const QString &etichetta)
{
    return etichetta.left(2) + etichetta.right(4);
}

QStringList ComuniInstallazione(const QString &azienda)
{
    if (azienda == u"ZAQ_METERS")
        return Elenco(ComuniZaq);
    if (azienda == u"DORVASCO")
        return Elenco(ComuniDorvasco);
    return {};
}

QString GetComune(const QStringList &comuni, const QString &impianto)
{
    for (const QString &c : comuni)
        if (c.left(3) == impianto)
            return Fuzioni::TogliPrimi(c, 6);
    return QStringLiteral("???");
}

QString GetCodComuneNORB(const QStringList &comuni, const QString &nome)
{
    if (!nome.isEmpty())
        for (const QString &c : comuni)
            if (c.toUpper().contains(nome.toUpper()))
                return c.left(3);
    main_prg::MostraMessaggio("#", "Problema", "Non si trova il codice del comune " + nome);
    return {};
}

EnteAppalto CreaEnteEAppaltoId(const QString &azienda)
{
    static const QHash<QString, std::pair<const char *, const char *>> ids{
        {"DORVASCO", {"1", "1"}}, {"ZAQ_METERS", {"1", "1"}}, {"GPS", {"6", "11"}}};
    EnteAppalto e;
    const auto i = ids.constFind(azienda);
    if (i == ids.constEnd()) {
        main_prg::MostraMessaggio("#", "ERRORE",
                                  "Non è stato configurato un Ente ID ed un Appalto ID per l'azienda " + azienda +
                                      ". Impossibile continuare, contattare l'assistenza");
        return e;
    }
    e.ente = QString::fromLatin1(i->first);
    e.appalto = QString::fromLatin1(i->second);
    e.configurato = true;
    return e;
}

namespace {

// Written by every creator of a weekly card work order before it looks for one: a second workstation
// making the same week's waits for the first one's commit and then finds its work order.
const QString BloccoLavorazioniCartoline = QStringLiteral("lavorazioni_cartoline");

// The branch's work order named `nome`, if there is one. False when it could not be looked for.
bool cerca(const QString &nome, qint64 sede, std::optional<LavorazioneCartoline> &trovata)
{
    MySql::Recordset rs;
    if (!MySql::PrendiBlocco(0, BloccoLavorazioniCartoline) ||
        !MySql::Esegui(0, rs,
                       "select lavorazione_progressivo, lavorazione_id from lavorazione where lavorazione_nome=? and "
                       "lavorazione_sede_id=?",
                       {nome, sede}, "ricerca lavorazione cartoline"))
        return false;
    trovata.reset();
    if (!rs.Eof())
        trovata = LavorazioneCartoline{Fuzioni::TXT(rs["lavorazione_progressivo"]), Fuzioni::TXT(rs["lavorazione_id"])};
    return true;
}

// A new work order numbered after the table's highest, read in the insert itself: a work order
// another program creates at the same moment makes the two meet (and one begin again), not share it.
bool crea(const QString &nome, qint64 sede, const Settimana &s, LavorazioneCartoline &creata)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0,
                       "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, "
                       "lavorazione_data, lavorazione_fatturata, lavorazione_archiviata, lavorazione_data_in, "
                       "lavorazione_data_out) select ?, coalesce(max(lavorazione_progressivo), 0) + 1, ?, "
                       "CURRENT_TIMESTAMP(), 0, 0, ?, ? from lavorazione",
                       {sede, nome, Fuzioni::NUM_DB(Fuzioni::TogliBarreData(s.primo)),
                        Fuzioni::NUM_DB(Fuzioni::TogliBarreData(s.ultimo))},
                       "creazione lavorazione cartoline") ||
        MySql::UltimoIdInserito == u"0")
        return false;
    const QString id = MySql::UltimoIdInserito;
    if (!MySql::Esegui(0, rs, "select lavorazione_progressivo from lavorazione where lavorazione_id=?",
                       {id.toLongLong()}, "numero lavorazione cartoline") ||
        rs.Eof())
        return false;
    creata = {Fuzioni::TXT(rs["lavorazione_progressivo"]), id};
    return true;
}

} // namespace

std::optional<LavorazioneCartoline> GeneraNuovaLavorazioneCartoline(const QString &cosa, const QString &etichetta,
                                                                    const QString &sedeId)
{
    const Settimana s = LeggiSettimana(etichetta);
    const QString nome = NomeLavorazioneCartoline(cosa, etichetta);
    const qint64 sede = Fuzioni::NUM_DB(sedeId).toLongLong();
    std::optional<LavorazioneCartoline> trovata;
    LavorazioneCartoline creata;
    bool cercata = false;
    const bool fatta = MySql::InTransazione(0, [&] {
        cercata = cerca(nome, sede, trovata);
        if (!cercata || trovata)
            return cercata;
        if (LavorazioneCartolineDaCreare)
            LavorazioneCartolineDaCreare();
        return crea(nome, sede, s, creata);
    });
    if (fatta && trovata)
        return trovata;
    if (fatta) {
        if (Fuzioni::AggiornaListaLavorazioni)
            Fuzioni::AggiornaListaLavorazioni();
        return creata;
    }
    if (!cercata)
        main_prg::MostraMessaggio("#", "ERRORE", "Errore creazione nuova lavorazione [ " + MySql::UltimoErrore + " ]");
    else
        main_prg::MostraMessaggio("#", "Creazione record lavorazione",
                                  "Attenzione! Errore imprevisto durante la creazione del record lavorazione. "
                                  "Contattare l'assistenza");
    return std::nullopt;
}

esiti::Esito NomeFileCartoline(const RichiestaFile &r, QString &nome)
{
    nome = QStringLiteral("???.INP");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture where progressivo=? limit 0,1",
                       {Fuzioni::NUM_DB(r.progressivoFonte).toLongLong()}, "nome file cartoline"))
        return esiti::Esito::Riuscito();
    if (rs.RecordCount() == 0)
        return esiti::Esito::Riuscito();
    rs.MoveFirst();
    const QString extra = Fuzioni::TXT(rs["extra"]);
    if (r.azienda != u"ZAQ_METERS" && r.modo != u"AUTOLETTURE" && !SoloCifre(r.codiceComune.left(3)))
        return esiti::Esito::Errore("#", "Comune non codificato",
                                    "ATTENZIONE! Il comune " + r.codiceComune +
                                        " non è ancora codificato quindi sul sito web non apparirà con il codice "
                                        "giusto. AVVISARE L'ASSISTENZA");
    const QString settimana = r.etichetta.left(2);
    if (r.modo == u"CARTOLINE") {
        QString anno = r.etichetta.mid(13, 2);
        if (settimana == u"01" && r.etichetta.mid(26, 2) != anno)
            anno = r.etichetta.mid(26, 2);
        nome = anno + settimana + "CARC00.INP";
    } else if (r.modo == u"AUTOLETTURE") {
        nome = extra.mid(34, 2) + '0' + extra.mid(20, 1) + r.codiceComune + 'A' + settimana + ".INP";
    }
    return esiti::Esito::Riuscito();
}

std::optional<QString> GeneraNuovoFileCartoline(const RichiestaFile &r)
{
    const QString contesto = QStringLiteral("file cartoline");
    const auto errore = [](const QString &testo) {
        main_prg::MostraMessaggio("#", "Errore", "Errore nel creare un nuovo file cartoline [ " + testo + " ]");
        return std::nullopt;
    };
    if (Fuzioni::NUM_DB(r.progressivo).toLongLong() <= 0)
        return errore(QStringLiteral("lavorazione della settimana non creata"));
    QString nome;
    if (!esiti::Mostra(NomeFileCartoline(r, nome)))
        return std::nullopt;
    const Settimana s = LeggiSettimana(r.etichetta);
    const qint64 progressivo = Fuzioni::NUM_DB(r.progressivo).toLongLong();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from caricofile where caricofile_progressivo=? and caricofile_nome=?",
                       {progressivo, nome}, contesto))
        return errore(MySql::UltimoErrore);
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        return Fuzioni::TXT(rs["caricofile_id"]);
    }
    const QString localita =
        r.modo == u"CARTOLINE" ? "Cartoline 20" + nome.left(2) + " Settimana " + nome.mid(2, 2) : QString();
    if (!MySql::Esegui(1,
                       "insert into caricofile (caricofile_progressivo, caricofile_nome, caricofile_data, "
                       "caricofile_data_in, caricofile_data_out, caricofile_ente_id, caricofile_appalto_id, "
                       "caricofile_numero_letture_stimate, caricofile_localita) values (?, ?, ?, ?, ?, ?, ?, 0, ?)",
                       {progressivo, nome, r.oggi.toString("dd/MM/yyyy"), s.primo, s.ultimo, r.enti.ente.toLongLong(),
                        r.enti.appalto.toLongLong(), localita},
                       contesto) ||
        MySql::UltimoIdInserito == u"0")
        return errore(MySql::UltimoErrore);
    return MySql::UltimoIdInserito;
}

} // namespace cartoline
