#include "mainwindow/Consegne_Bruv.h"

#include "mainwindow/repairs/Tabelle_Letture.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace bruv {

namespace {

const QString Contesto = QStringLiteral("nel contrassegnare le letture da spedire");

// The reading day as yyyymmdd from 'dd/mm/yyyy' (no date: 00000000), then the time: latest first.
const QString Ordine = QStringLiteral(
    "if(data_lettura is null, '00000000', concat(substring(data_lettura, -4), substring(data_lettura, 4, 2), "
    "substring(data_lettura, 1, 2))) desc, ora_lettura desc, id desc");

QString data(const QString &testo)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

QString ora(const QString &testo)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?$"));
    const QRegularExpressionMatch m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return testo;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return t.isValid() ? t.toString("HH:mm:ss") : testo;
}

// The run's small working tables of ids and serials are memory tables, which the comparison of the
// copies writes and reads faster than temporary tables on disk. Their cap follows the pass they are
// taken from, which none of them outgrows: at the server's default cap a branch's serials fill them,
// and a cap far above their size is allocated in advance.
constexpr qint64 BytePerRigaInMemoria = 512;

QString inMemoria(qint64 righeDelPassaggio)
{
    return QStringLiteral("set statement max_heap_table_size = %1 for ")
        .arg(std::max<qint64>(righeDelPassaggio, 16384) * BytePerRigaInMemoria);
}

// Each column of `letture` with its character set, none for the columns that hold no text.
bool insiemiCaratteri(QMap<QString, QString> &insiemi)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select column_name as nome, ifnull(character_set_name, '') as insieme from "
                       "information_schema.columns where table_schema = database() and table_name = 'letture'",
                       {}, Contesto))
        return false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        insiemi.insert(rs.Txt("nome").toLower(), rs.Txt("insieme"));
    return true;
}

// A copy equals its reading only byte for byte: the columns' own collation takes a note corrected in
// letter case or by a trailing blank for the same text, and the copy would keep the old one.
bool confronti(const QStringList &colonne, QStringList &uguali)
{
    static const QRegularExpression insiemeValido(QStringLiteral("^[a-z0-9]{1,32}$"));
    QMap<QString, QString> insiemi;
    if (!insiemiCaratteri(insiemi))
        return false;
    for (const QString &c : colonne) {
        const QString insieme = insiemi.value(QString(c).remove('`').toLower());
        uguali << (insiemeValido.match(insieme).hasMatch() ? "l." + c + " collate " + insieme + "_nopad_bin <=> d." + c
                                                           : "l." + c + " <=> d." + c);
    }
    return true;
}

// The latest readings whose serial's copy in spedizione_bruv stays: one copy row per serial, every
// column as the reading is now, and no statement having changed it since it was written (its twin in
// spedizione_letture was written with it as it was then). Each kept copy's id comes with it.
bool tieniBruv(const QStringList &colonne, const QString &memoria)
{
    QStringList uguali;
    if (!confronti(colonne, uguali))
        return false;
    return MySql::Esegui(1, "drop temporary table if exists zux_bruv_tenute", {}, Contesto) &&
           MySql::Esegui(1,
                         memoria +
                             "create temporary table zux_bruv_tenute (primary key (id)) engine = memory as "
                             "select u.id, max(d.id) as copia from zux_bruv_ultime u join letture l on l.id = u.id "
                             "join spedizione_bruv d on d.matricola = u.matricola where u.matricola <> '' group by "
                             "u.id having count(*) = 1 and sum(" +
                             uguali.join(" and ") + " and d.modificata is null) = 1",
                         {}, Contesto);
}

// The latest readings whose serial's copy in spedizione_letture stays: the one copy row of the
// serial, written with the copy that stays in spedizione_bruv and changed by no statement since, so
// the same row without comparing its columns again; those spedizione_bruv has not are compared.
// A run every few hours finds most copies as they were, and rewriting them all cost more than the
// marking itself; comparing the second table's copies column by column cost about as much again.
bool tieniSpedizione(const QStringList &colonne, const QStringList &diBruv, const QString &memoria)
{
    QStringList proprie;
    for (const QString &c : colonne)
        if (!diBruv.contains(c, Qt::CaseInsensitive))
            proprie << c;
    QStringList uguali;
    if (!confronti(proprie, uguali))
        return false;
    uguali.prepend("d.copia_bruv <=> t.copia and d.modificata is null");
    return MySql::Esegui(1, "drop temporary table if exists zux_bruv_uguali", {}, Contesto) &&
           MySql::Esegui(1,
                         memoria +
                             "create temporary table zux_bruv_uguali (primary key (id)) engine = memory as "
                             "select u.id from zux_bruv_tenute t join zux_bruv_ultime u on u.id = t.id " +
                             (proprie.isEmpty() ? QString() : QStringLiteral("join letture l on l.id = u.id ")) +
                             "join spedizione_letture d on d.matricola = u.matricola group by u.id having count(*) "
                             "= 1 and sum(" +
                             uguali.join(" and ") + ") = 1",
                         {}, Contesto);
}

// The latest readings not in `tenute` replace their serial's copies in `tabella`: every column as it
// is now and, when named, one more column with its value for the copy's reading `u`.
bool riscrivi(const QString &tabella, const QStringList &colonne, const QString &tenute, const QString &memoria,
              const QString &altra = {}, const QString &valore = {})
{
    QStringList nomi = colonne, prefissate;
    for (const QString &c : colonne)
        prefissate << "l." + c;
    if (!altra.isEmpty()) {
        nomi << altra;
        prefissate << valore;
    }
    const QString elenco = nomi.join(',');
    return MySql::Esegui(1, "drop temporary table if exists zux_bruv_cambiate", {}, Contesto) &&
           MySql::Esegui(1,
                         memoria +
                             "create temporary table zux_bruv_cambiate (primary key (id), key (matricola)) engine = "
                             "memory as select u.id, u.matricola from zux_bruv_ultime u left join " +
                             tenute + " g on g.id = u.id where g.id is null",
                         {}, Contesto) &&
           MySql::Esegui(1,
                         "delete d from " + tabella +
                             " d join zux_bruv_cambiate u on d.matricola = u.matricola where "
                             "u.matricola <> ''",
                         {}, Contesto) &&
           MySql::Esegui(1,
                         "delete from " + tabella +
                             " where (matricola is null or matricola = '') and exists (select "
                             "1 from zux_bruv_cambiate where matricola = '')",
                         {}, Contesto) &&
           MySql::Esegui(1,
                         "insert into " + tabella + " (" + elenco + ") select " + prefissate.join(',') +
                             " from letture l join zux_bruv_cambiate u on u.id = l.id",
                         {}, Contesto) &&
           MySql::Esegui(1, "drop temporary table if exists zux_bruv_cambiate", {}, Contesto);
}

// Both copy tables: spedizione_bruv first, whose copies each copy of spedizione_letture names.
bool copiaUltime(const QString &memoria)
{
    QStringList bruv, spedizione;
    return tabelle::ColonneComuni("spedizione_bruv", true, bruv) &&
           tabelle::ColonneComuni("spedizione_letture", true, spedizione) && tieniBruv(bruv, memoria) &&
           tieniSpedizione(spedizione, bruv, memoria) &&
           riscrivi("spedizione_bruv", bruv, "zux_bruv_tenute", memoria) &&
           riscrivi("spedizione_letture", spedizione, "zux_bruv_uguali", memoria, "copia_bruv",
                    "(select max(b.id) from spedizione_bruv b where b.matricola = u.matricola)") &&
           MySql::Esegui(1, "drop temporary table if exists zux_bruv_tenute", {}, Contesto) &&
           MySql::Esegui(1, "drop temporary table if exists zux_bruv_uguali", {}, Contesto);
}

} // namespace

bool LeggiPianificazione(const QString &valore, Pianificazione &p, int &fase)
{
    fase = 1;
    const QStringList parti = valore.split('|');
    fase = 2;
    p.ultima = QDateTime::fromString(parti[0].trimmed(), "dd/MM/yyyy HH:mm:ss");
    if (!p.ultima.isValid())
        return false;
    fase = 3;
    if (parti.size() < 2 || !Fuzioni::IsIntero(parti[1].trimmed()))
        return false;
    p.ore = parti[1].trimmed().toInt();
    fase = 4;
    return true;
}

bool ProduzioneDovuta(const Pianificazione &p, const QDateTime &adesso)
{
    const QDateTime prossima = p.ultima.addSecs(qint64(p.ore) * 3600);
    return prossima.secsTo(adesso) >= 1;
}

QString NuovoValore(const QString &vecchio, const QDateTime &adesso)
{
    return adesso.toString("dd/MM/yyyy HH:mm:ss") + "|" + vecchio.right(2);
}

QString NomeFile(const QDateTime &t)
{
    return t.toString("ddMMyyHH") + "totman.txt";
}

QString CartellaFile(const QString &dirOut)
{
    return QDir(QDir(dirOut).filePath("Bruv")).filePath("Miste Mensili");
}

bool ContrassegnaLetture()
{
    // Serials in one pass: each reading's place among the readings of its serial, latest first,
    // with its state, its mark as the pass read it and the mark it takes. Readings without serial
    // each count as the latest of their own; of them only the last in that order keeps the copy row
    // of the empty serial. The pass keeps only the readings the run has to do with: the latest
    // ones, those without serial, those it ships and those whose mark changes. An older reading
    // already marked as such is most of the table on a run every few hours. The window's working
    // rows of a branch's readings outgrow the server's default size for in-memory temporary tables,
    // and on disk they cost half of the pass: this one statement may keep up to 128 MB in memory.
    if (!MySql::Esegui(1, "drop temporary table if exists zux_bruv_ordine", {}, Contesto) ||
        !MySql::Esegui(1,
                       "set statement tmp_table_size = 134217728, max_heap_table_size = 134217728 for create "
                       "temporary table zux_bruv_ordine (primary key (id)) as select id, matricola, stato, "
                       "segno, posto, if(posto = 1 or matricola = '', '1', '2') as nuovo from (select id, "
                       "coalesce(matricola, '') as matricola, stato, utente_nuovo as segno, row_number() over "
                       "(partition by coalesce(matricola, '') order by " +
                           Ordine +
                           ") as posto from letture where stato in ('LET','SEL','SPE')) p where posto = 1 or "
                           "matricola = '' or stato = 'LET' or not (segno <=> '2')",
                       {}, Contesto))
        return false;
    // Only the marks that change are written, found in the pass rather than in the rows.
    if (!MySql::Esegui(1,
                       "update zux_bruv_ordine o join letture l on l.id = o.id set l.utente_nuovo = o.nuovo where "
                       "not (o.segno <=> o.nuovo)",
                       {}, Contesto))
        return false;
    // The last reading without serial is the one with the highest place: counting each serial's
    // readings in a second window cost more than the rest of the marking.
    MySql::Recordset senza;
    if (!MySql::Esegui(1, senza,
                       "select ifnull(max(if(matricola = '', posto, null)), 0) as ultimo, count(*) as righe from "
                       "zux_bruv_ordine",
                       {}, Contesto))
        return false;
    const qint64 ultimo = senza.Eof() ? 0 : senza.TxtNum("ultimo").toLongLong();
    const QString memoria = inMemoria(senza.Eof() ? 0 : senza.TxtNum("righe").toLongLong());
    if (!MySql::Esegui(1, "drop temporary table if exists zux_bruv_ultime", {}, Contesto) ||
        !MySql::Esegui(1,
                       memoria +
                           "create temporary table zux_bruv_ultime (primary key (id), key (matricola)) engine = "
                           "memory as select id, matricola from zux_bruv_ordine where (matricola <> '' and posto = "
                           "1) or (matricola = '' and posto = ?)",
                       {ultimo}, Contesto))
        return false;
    return copiaUltime(memoria) && MySql::Esegui(1, "drop temporary table if exists zux_bruv_ultime", {}, Contesto);
}

bool SpedisciContrassegnate()
{
    // The pass's read readings: the pass read them with shared locks, so they are still as it saw
    // them, and the whole table needs no index on the state alone to find them.
    const bool ok = MySql::Esegui(1,
                                  "update zux_bruv_ordine o join letture l on l.id = o.id set l.stato = 'SPE' where "
                                  "o.stato = 'LET'",
                                  {}, "nel passaggio a SPE delle letture spedite");
    return ChiudiPassaggio() && ok;
}

QString CondizioneLette()
{
    return QStringLiteral("id in (select id from zux_bruv_ordine where stato = 'LET')");
}

bool ChiudiPassaggio()
{
    return MySql::Esegui(1, "drop temporary table if exists zux_bruv_ordine", {}, Contesto);
}

QString RigaFile(const DatiRiga &d)
{
    QString giorno = data(d.dataLettura);
    QString tempo = ora(d.oraLettura);
    QString valore = d.lettura;
    if (giorno.isEmpty() || !Fuzioni::IsNumeric(d.lettura)) {
        giorno = data(d.dataPrecedente);
        if (giorno.isEmpty())
            giorno = d.dataPrecedente;
        tempo = "..:..:..";
        valore = d.letturaPrecedente;
    }
    return giorno + ";" + tempo + ";" + d.matricola + ";" + valore + ";" + d.nota;
}

int ProduciFile(const QString &dirOut, const QDateTime &adesso, const std::function<bool()> &salvaTrasporto,
                QString *percorso)
{
    if (dirOut.trimmed().isEmpty()) {
        main_prg::ScriviLog("### Errore cartella del file letture [ cartella di esportazione non impostata ]");
        return 0;
    }
    const QString cartella = CartellaFile(dirOut);
    const QString file = QDir(cartella).filePath(NomeFile(adesso));
    if (percorso)
        *percorso = file;
    if (!QDir().mkpath(cartella)) {
        main_prg::ScriviLog("### Errore cartella del file letture [ " + cartella + " ]");
        return 0;
    }
    if (QFile::exists(file) && !QFile::remove(file)) {
        main_prg::ScriviLog("### Errore nella cancellazione del file letture [ " + file + " ]");
        return 0;
    }
    MySql::Transazione t(1);
    if (!t.Ok() || !ContrassegnaLetture())
        return 0;
    if (salvaTrasporto && !salvaTrasporto())
        return 0;
    if (!SpedisciContrassegnate())
        return 0;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select data_lettura, ora_lettura, matricola, lettura, nota, lettura_precedente_ente, "
                       "data_lettura_precedente_ente from spedizione_bruv order by matricola",
                       {}, "nella lettura delle letture da spedire"))
        return 0;
    if (rs.RecordCount() == 0)
        return t.Commit() ? 2 : 0;
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        main_prg::ScriviLog("### Errore nella scrittura del file letture [ " + file + " ] [ " + f.errorString() + " ]");
        return 0;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const DatiRiga d{rs.Txt("data_lettura"),
                         rs.Txt("ora_lettura"),
                         rs.Txt("matricola"),
                         rs.Txt("lettura"),
                         rs.Txt("nota"),
                         rs.Txt("lettura_precedente_ente"),
                         rs.Txt("data_lettura_precedente_ente")};
        f.write(importazione::AdAnsi(RigaFile(d) + "\r\n"));
    }
    if (!Fuzioni::ConfermaSalvataggio(f)) {
        main_prg::ScriviLog("### Errore nella scrittura del file letture [ " + file + " ] [ " + f.errorString() + " ]");
        return 0;
    }
    if (!t.Commit()) {
        QFile::remove(file);
        return 0;
    }
    return 1;
}

} // namespace bruv
