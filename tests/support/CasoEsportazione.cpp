/*
 * Turns an export case's folder into what a run needs: the run's parameters, the contract in
 * memory, and the layout and readings in the test databases. LeggiCaso fills the CasoEsportazione
 * that the other functions take. SalvaCaso then writes the layout, the file with its readings and
 * last the Nulls, stopping at the first error. The functions that write to a database return an
 * empty text for success. Work order 58 and file 7 are written out in the statements and must
 * agree with ParametriDelCaso.
 */
#include "support/CasoEsportazione.h"

#include "support/CasiGolden.h"

#include "export/Smistamento.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace zt {

namespace {

// "a\sb" becomes "a b". "\N" passes unchanged, because SalvaCaso looks for it once the readings
// are stored.
QString sciogli(QString t)
{
    return t.replace("\\s", " ").replace("\\t", "\t");
}

// Empty fields are kept, so "a||b" gives three and the positions hold. No escape stands for "|",
// so a value cannot contain one.
QStringList campi(const QString &riga)
{
    QStringList out;
    for (const QString &c : riga.split('|'))
        out << sciogli(c);
    return out;
}

// Without `sql` it runs the statement already prepared on `q` with its bound values; with it, `q`
// runs that text instead. Empty means success, otherwise the server's text and the statement's
// first 200 characters.
QString eseguito(QSqlQuery &q, const QString &sql = {})
{
    const bool ok = sql.isEmpty() ? q.exec() : q.exec(sql);
    return ok ? QString() : q.lastError().text() + " [" + (sql.isEmpty() ? q.lastQuery() : sql).left(200) + "]";
}

} // namespace

esportazione::ParametriRun ParametriDelCaso()
{
    esportazione::ParametriRun p;
    p.preferenze = "000010100000010000000000000000";
    p.lavorazione = 58;
    p.azienda = main_prg::Azienda;
    p.dirOut = main_prg::DirOUT;
    p.adesso = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return p;
}

bool LeggiCaso(const QString &cartella, CasoEsportazione &caso, QString &errore)
{
    caso = {};
    caso.cartella = cartella.endsWith('/') ? cartella : cartella + '/';
    for (const QString &r : RigheDi(caso.cartella + "caso.txt"))
        caso.valori.insert(r.section('=', 0, 0).trimmed(), sciogli(r.section('=', 1)));
    for (const QString &r : RigheDi(caso.cartella + "tracciato.txt")) {
        const QStringList c = campi(r);
        // Nine fields need eight "|", so a line whose last field is empty still ends with its
        // separator.
        if (c.size() != 9) {
            errore = "riga del tracciato di " + caso.cartella + " malformata: " + r;
            return false;
        }
        // Fields 5 and 6 change places here: the file has the text c[5] before the number c[6],
        // CampoOut takes the number first.
        caso.tracciato.append({c[0].toInt(), c[1], c[2], c[3].toInt(), c[4].toInt(), c[6].toInt(), c[5], c[7], c[8]});
    }
    const QStringList l = RigheDi(caso.cartella + "letture.txt");
    // RigheDi gives no lines for a missing file, so emptiness stands for it here. The readings
    // need two lines at least, the column names and one row.
    if (caso.valori.isEmpty() || caso.tracciato.isEmpty() || l.size() < 2) {
        errore = "caso incompleto: " + caso.cartella;
        return false;
    }
    caso.colonne = l[0].split('|');
    for (int i = 1; i < l.size(); ++i)
        caso.letture << campi(l[i]);
    return true;
}

std::shared_ptr<void> FermaRegolaDelCaso(const CasoEsportazione &caso)
{
    auto &registro = esportazione::RegistroRegole::Istanza();
    const QString ferma = caso.valore("regola_ferma");
    std::optional<esportazione::Regola> sospesa;
    if (!ferma.isEmpty()) {
        // The rule is copied before the empty one takes its name in the registry, so the guard has
        // something to put back.
        if (const esportazione::Regola *r = registro.Trova(ferma))
            sospesa = *r;
        registro.Registra(ferma, [](esportazione::ContestoRegola &) {});
    }
    // A shared_ptr runs its deleter even on a null pointer, when the last copy goes. The caller
    // must hold the result for the whole run: if it is dropped at once, the rule is back before
    // the export starts.
    return std::shared_ptr<void>(nullptr, [ferma, sospesa](void *) {
        if (sospesa)
            esportazione::RegistroRegole::Istanza().Registra(ferma, *sospesa);
    });
}

Fuzioni::RecordAppalto &ContrattoDelCaso(const CasoEsportazione &caso, qint16 appalto)
{
    // The record lives in the program's global table, so `appalto` must be a valid index there. It
    // is emptied first, so that no field of an earlier case carries over; the reference returned
    // points into the table.
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto)];
    a = Fuzioni::RecordAppalto{};
    a.appalto_id = appalto;
    a.ente_id = qint16(caso.valore("ente_id", "90").toInt());
    a.ente_nome = caso.valore("ente_nome");
    a.file_tipo = 1;
    a.appalto_pattern = "*.TXT";
    a.fornitura_id = caso.valore("fornitura_id", "A");
    a.fornitura_tipo = caso.valore("fornitura_tipo", "A");
    a.fornitura_descrizione = "ACQUA";
    a.file_tipo_out = quint8(caso.valore("file_tipo_out", "1").toInt());
    a.appalto_separatore_out = caso.valore("separatore_out");
    a.appalto_lunghezza_record_out = qint16(caso.valore("lunghezza_record_out", "0").toInt());
    a.appalto_righe_di_intestazione_out = quint8(caso.valore("righe_intestazione_out", "0").toInt());
    return a;
}

QString FileConLetture(QSqlDatabase sede, qint16 appalto, const QString &nome, const QStringList &colonne,
                       const QList<QStringList> &righe, const QString &intestazione, int numeroInvio)
{
    QSqlQuery q(sede);
    q.prepare("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, caricofile_appalto_id, "
              "caricofile_righe_intestazione, caricofile_numero_invio) values (7, 58, ?, ?, ?, ?)");
    q.addBindValue(nome);
    q.addBindValue(appalto);
    q.addBindValue(intestazione);
    q.addBindValue(numeroInvio);
    if (QString e = eseguito(q); !e.isEmpty())
        return e;
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i)
        segnaposto << "?";
    for (const QStringList &r : righe) {
        QSqlQuery ins(sede);
        // Column names and the contract go into the text, the values are bound. Each row must
        // therefore have one value for each name in `colonne`, in the same order.
        ins.prepare("insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, " + colonne.join(',') +
                    ") values (58, 58, 7, " + QString::number(appalto) + "," + segnaposto.join(',') + ")");
        for (const QString &v : r)
            ins.addBindValue(v);
        if (QString e = eseguito(ins); !e.isEmpty())
            return e;
    }
    // The driver's binding sends a NUL after each text (the program's own statements avoid it);
    // the rows keep the values as written.
    QStringList pulite;
    for (const QString &c : colonne)
        pulite << c + "=trim(trailing char(0) from " + c + ")";
    return eseguito(q, "update letture set " + pulite.join(',') + " where progressivo=58");
}

QString SalvaCaso(QSqlDatabase main, QSqlDatabase sede, const CasoEsportazione &caso, qint16 appalto)
{
    if (QString e = SalvaTracciatoOut(main, appalto, caso.tracciato); !e.isEmpty())
        return e;
    if (QString e = FileConLetture(sede, appalto, caso.valore("file"), caso.colonne, caso.letture,
                                   caso.valore("intestazione"), caso.valore("numero_invio", "0").toInt());
        !e.isEmpty())
        return e;
    QSqlQuery q(sede);
    // The C++ literal holds '\\N', which the server, with backslash escapes on, reads as a
    // backslash and an N. The comparison matches because FileConLetture has already trimmed the
    // trailing NUL from the stored values, so this step must come after it.
    for (const QString &c : caso.colonne)
        if (QString e = eseguito(q, "update letture set " + c + "=null where " + c + "='\\\\N'"); !e.isEmpty())
            return e;
    return {};
}

} // namespace zt
