/*
 * Turns a record plan into one SQL expression that yields the finished record, and reads the
 * resulting rows back. Compila takes the fields in order: sorgente gives the value, then the
 * separator is removed, the default applied and line breaks blanked, and formato lays it out.
 * There are two ways back to the program: a layout that cannot be expressed is turned down with a
 * reason while compiling, and a single reading is turned down by the server with a NULL record.
 * Each SQL fragment carries the values of its own marks, so text and values must be joined
 * together and in the same order.
 */
#include "export/records/Record_Server.h"

#include "export/records/Formato_Campo.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/text/Fuzioni_Testo.h"

#include <optional>
#include <set>

namespace esportazione {

namespace {

// A piece of SQL with the values of its marks, in their order.
struct Sql {
    QString testo;
    QVariantList valori;
};

Sql testo(const QString &t)
{
    return {t, {}};
}

Sql valore(const QString &v)
{
    return {QStringLiteral("?"), {v}};
}

Sql numero(qint64 n)
{
    return {QString::number(n), {}};
}

// The pieces one after the other.
Sql cat(std::initializer_list<Sql> pezzi)
{
    // A fragment used twice in an expression also brings its values twice, which keeps marks and
    // values matched.
    Sql s;
    for (const Sql &p : pezzi) {
        s.testo += p.testo;
        s.valori += p.valori;
    }
    return s;
}

// funzione(a,b,...)
Sql chiama(const char *funzione, std::initializer_list<Sql> argomenti)
{
    Sql s{QLatin1String(funzione) + '(', {}};
    for (const Sql &a : argomenti) {
        // The last character tells whether an argument came before: only right after the opening
        // bracket is the comma left out.
        if (s.testo.back() != '(')
            s.testo += ',';
        s.testo += a.testo;
        s.valori += a.valori;
    }
    s.testo += ')';
    return s;
}

Sql se(const Sql &condizione, const Sql &allora, const Sql &altrimenti)
{
    return chiama("if", {condizione, allora, altrimenti});
}

Sql vuoto(const Sql &v)
{
    // The length is tested because a comparison with '' can ignore trailing spaces, and would then
    // take a value of blanks as empty.
    return cat({chiama("char_length", {v}), testo("=0")});
}

const Sql Nullo = testo(QStringLiteral("NULL"));

// Fuzioni::ValoreInRiga: each CR and LF a blank, so that the value keeps to its line.
Sql inRiga(const Sql &v)
{
    return chiama("replace", {chiama("replace", {v, valore(QStringLiteral("\r")), testo("' '")}),
                              valore(QStringLiteral("\n")), testo("' '")});
}

// The fill of Fuzioni::RiempiCampo: the value trimmed of its spaces, then "SD" left-aligned and cut
// at the right, "SS" right-aligned and cut at the left, "N" zero-filled with the minus sign first.
Sql comeSD(const Sql &v, int n)
{
    // rpad both fills and cuts: with n = 4, "ab" gives "ab" and two blanks, and "abcdef" gives
    // "abcd".
    return chiama("rpad", {chiama("trim", {v}), numero(n), testo("' '")});
}

Sql comeSS(const Sql &v, int n)
{
    // n blanks go in front and the last n characters are kept: with n = 5, "abc" gives two blanks
    // and "abc", and "abcdefg" gives "cdefg".
    return chiama("right",
                  {chiama("concat", {chiama("repeat", {testo("' '"), numero(n)}), chiama("trim", {v})}), numero(n)});
}

Sql comeN(const Sql &v, int n)
{
    const Sql t = chiama("trim", {v});
    const Sql zeri = chiama("repeat", {testo("'0'"), numero(n)});
    // 45 is the code of the minus sign. With n = 5, "-12" becomes "-" plus the last four
    // characters of "0000012", so "-0012". A negative that already fills the field, such as
    // "-1234", takes the other branch and keeps its last n characters.
    const Sql negativo =
        cat({chiama("ascii", {t}), testo("=45 and "), chiama("char_length", {t}), testo("<"), numero(n)});
    return se(negativo,
              chiama("concat",
                     {testo("'-'"),
                      chiama("right", {chiama("concat", {zeri, chiama("substr", {t, numero(2)})}), numero(n - 1)})}),
              chiama("right", {chiama("concat", {zeri, t}), numero(n)}));
}

// The stored forms the server reads exactly: day/month/four-digit year with no part zero, and
// hours:minutes with optional seconds (":" or "."). (?!.) under (?s) is the end of the text.
const char *const ReData = "'(?s)^(0?[1-9]|[12][0-9]|3[01])/(0?[1-9]|1[0-2])/"
                           "([0-9]{3}[1-9]|[0-9]{2}[1-9][0-9]|[0-9][1-9][0-9]{2}|[1-9][0-9]{3})(?!.)'";
const char *const ReOra = "'(?s)^([01]?[0-9]|2[0-3])[:.][0-5][0-9]([:.][0-5][0-9])?(?!.)'";

// A date code as a DATE_FORMAT pattern; empty when it holds a character the pattern cannot carry.
QString modelloServer(const QString &codice)
{
    // YYYY must stand before YY, or a four-digit year would be read as two short ones.
    // "DD/MM/YYYY" becomes "%d/%m/%Y"; minutes are NN, since MM is the month.
    static const std::pair<const char16_t *, const char *> segni[] = {
        {u"YYYY", "%Y"}, {u"YY", "%y"}, {u"MM", "%m"}, {u"DD", "%d"}, {u"HH", "%H"}, {u"NN", "%i"}, {u"SS", "%s"}};
    QString out;
    for (qsizetype i = 0; i < codice.size();) {
        const QStringView resto = QStringView(codice).mid(i);
        bool preso = false;
        for (const auto &[segno, formato] : segni)
            if (resto.startsWith(QStringView(segno))) {
                out += QLatin1String(formato);
                i += QStringView(segno).size();
                preso = true;
                break;
            }
        if (preso)
            continue;
        // The pattern is written into the SQL between quotes, not passed as a value, so no other
        // character may get through. The empty result makes formato turn the layout down.
        if (!QStringLiteral("/-:.").contains(codice[i]))
            return {};
        out += codice[i++];
    }
    return out;
}

// A value that reads as a date (or a time) written with the code's pattern; an empty value, where
// it does not stop the export, stays empty; any other value is the program's.
Sql comeData(const Sql &v, const QString &codice, int n, bool serveData, bool ferma)
{
    const QString modello = modelloServer(codice);
    const Sql t = chiama("trim", {v});
    Sql scritta;
    if (serveData) {
        // For "5/3/2024" the day is what precedes the first slash, the month the last part of
        // "5/3" and the year what follows the last slash, giving cast('2024-3-5' as date).
        const Sql giorno = chiama("substring_index", {t, testo("'/'"), numero(1)});
        const Sql mese = chiama("substring_index",
                                {chiama("substring_index", {t, testo("'/'"), numero(2)}), testo("'/'"), numero(-1)});
        const Sql anno = chiama("substring_index", {t, testo("'/'"), numero(-1)});
        // A day the month does not have gives NULL.
        const Sql data = cat(
            {testo("cast("), chiama("concat", {anno, testo("'-'"), mese, testo("'-'"), giorno}), testo(" as date)")});
        scritta = cat({testo("("), t, testo(" regexp "), testo(ReData), testo(")")});
        scritta = se(scritta, chiama("date_format", {data, testo('\'' + modello + '\'')}), Nullo);
    } else {
        // The points become colons first, because the server reads '10.30' as seconds with a
        // fraction, not as half past ten.
        const Sql ora = cat({testo("cast("), chiama("replace", {t, testo("'.'"), testo("':'")}), testo(" as time)")});
        scritta = se(cat({testo("("), t, testo(" regexp "), testo(ReOra), testo(")")}),
                     chiama("time_format", {ora, testo('\'' + modello + '\'')}), Nullo);
    }
    // NULL passes through rpad, so this value stands in for each one the pattern did not accept.
    // If it is NULL too, the whole record becomes NULL and the program builds it. An empty value
    // that does not stop the export stays '', without being filled to n.
    const Sql altrimenti = ferma ? Nullo : se(vuoto(v), testo("''"), Nullo);
    return chiama("ifnull", {chiama("rpad", {scritta, numero(n), testo("' '")}), altrimenti});
}

// Characters the server's columns and the program read alike.
bool latino(const QString &t)
{
    // Codes 0x80 to 0x9F are left out because Latin-1 and Windows-1252 differ there: "è" (0xE8)
    // passes, the euro sign (0x20AC) does not.
    for (QChar c : t)
        if (c.unicode() >= 0x80 && (c.unicode() < 0xA0 || c.unicode() > 0xFF))
            return false;
    return true;
}

// Serves one compilation: the reason and the NULL conditions pile up in it, and it holds only
// references to its arguments, which must outlive it.
class Compilatore {
public:
    Compilatore(const PianoRecord &p, const PianoRecord::Dati &d, const std::function<QString(const QString &)> &c)
        : piano_(p), dati_(d), colonna_(c)
    {}
    RecordServer Compila();

private:
    using Campo = PianoRecord::Campo;
    std::optional<Sql> sorgente(const Campo &c);
    std::optional<Sql> formato(const Campo &c, const Sql &v);
    std::optional<Sql> colonna(const QString &nome)
    {
        const QString e = colonna_(nome);
        if (e.isEmpty())
            return rifiuta("la colonna " + nome + " non è nella selezione");
        // A Null column has to read as '': one NULL argument would make the record's concat NULL
        // and hand the reading to the program.
        return chiama("ifnull", {testo(e), testo("''")});
    }
    std::nullopt_t rifiuta(const QString &motivo)
    {
        // The first reason is the one kept. The returned nullopt lets a caller refuse and leave in
        // a single statement.
        if (motivo_.isEmpty())
            motivo_ = motivo;
        return std::nullopt;
    }
    const PianoRecord &piano_;
    const PianoRecord::Dati &dati_;
    const std::function<QString(const QString &)> &colonna_;
    QString motivo_;
    std::vector<Sql> nulli_; // a reading for which one of them holds is the program's
};

std::optional<Sql> Compilatore::sorgente(const Campo &c)
{
    using Fonte = PianoRecord::Fonte;
    switch (c.fonte) {
    case Fonte::Extra: {
        // The pieces lie end to end, so a piece starts after the lengths before it: with lengths
        // 5, 3 and 4 the third starts at offset 8, which is position 9 for SQL. An alias without a
        // piece gives ''.
        int pos = 0;
        for (const PianoRecord::Pezzo &p : piano_.Pezzi()) {
            if (p.alias == c.alias) {
                const std::optional<Sql> extra = colonna(QStringLiteral("extra"));
                if (!extra)
                    return std::nullopt;
                return chiama("substring", {*extra, numero(pos + 1), numero(p.lunghezza)});
            }
            pos += p.lunghezza;
        }
        return testo("''");
    }
    case Fonte::Lettura:
        return colonna(QStringLiteral("lettura"));
    case Fonte::Nota:
        return colonna(QStringLiteral("nota"));
    case Fonte::Colonna: {
        const std::optional<Sql> v = colonna(c.nome);
        if (!v)
            return std::nullopt;
        const int appaltoId = dati_.appalto ? dati_.appalto->appalto_id : 0;
        switch (MySql::ComeScriveTrascodifica(c.nome, appaltoId)) {
        case MySql::ScritturaCampo::Invariata:
            return v;
        case MySql::ScritturaCampo::ZeroVuoto:
            // Only the exact text "0" (one character, code 48) becomes empty; "00" and "0"
            // followed by a blank stay as they are.
            return se(cat({chiama("char_length", {*v}), testo("=1 and "), chiama("ascii", {*v}), testo("=48")}),
                      testo("''"), *v);
        case MySql::ScritturaCampo::Regola:
            // A date column changes only when it holds a number, which no date the server reads is
            // (a time such as 10.30 is one).
            if (bool serveData = false;
                c.nome.startsWith(QLatin1String("data_")) && CodiceDataOra(c.riempimento, &serveData) && serveData)
                return v;
            break;
        }
        return rifiuta("il campo " + c.nome + " passa per una trascodifica");
    }
    case Fonte::Nuovo:
        if (c.nome == u"NEW_fotolettura") {
            // Starting from 0 keeps the condition valid when the selection has none of the flags:
            // it is then false and the field gives 'N'.
            Sql fatte = testo("(0");
            for (const char *f : {"flag_foto_1", "flag_foto_2", "flag_foto_3"})
                if (const QString e = colonna_(QLatin1String(f)); !e.isEmpty())
                    fatte = cat({fatte, testo(" or ifnull(" + e + ",0)=1")});
            return se(cat({fatte, testo(")")}), testo("'Y'"), testo("'N'"));
        }
        // Must come before the refusal below: for the other clients this field is a constant blank
        // and does not keep the server from building the record.
        if (c.nome == u"NEW_contatore_trattato" && dati_.chiave != u"TIGLEMO")
            return testo("''");
        if (c.nome == u"NEW_flag_matricola_modificata" || c.nome == u"NEW_nome_foto" ||
            c.nome == u"NEW_contatore_trattato")
            return rifiuta("il campo " + c.nome + " è calcolato dal programma");
        return testo("''");
    }
    return rifiuta("il campo " + c.nome + " ha una fonte sconosciuta");
}

std::optional<Sql> Compilatore::formato(const Campo &c, const Sql &v)
{
    const int n = c.lunghezza;
    const QString &codice = c.riempimento;
    if (bool serveData = false; CodiceDataOra(codice, &serveData)) {
        if (modelloServer(codice).isEmpty())
            return rifiuta("il formato " + codice + " non si scrive nella selezione");
        // The program's own formatter is tried on an empty value: if that stops the export,
        // comeData must leave empty values to the program, which raises the stop.
        const bool ferma = FormattaCampo(QString(), codice, n, c.nome).arresto != ArrestoCampo::Nessuno;
        return comeData(v, codice, n, serveData, ferma);
    }
    if (codice == u"N")
        return comeN(v, n);
    if (codice == u"SD")
        return comeSD(v, n);
    if (codice == u"SS")
        return comeSS(v, n);
    if (codice == u"NS")
        // Blank is tested on every kind of white space: a value of other characters than printable
        // ASCII is the program's.
        return se(cat({testo("("), v, testo(" regexp '[^ -~]')")}), Nullo,
                  se(vuoto(chiama("trim", {v})), chiama("repeat", {testo("' '"), numero(n)}), comeN(v, n)));
    // Must come before the general form below, which reads a single digit and would take N14SD as
    // a width of 1.
    if (codice == u"N14SD")
        return comeSD(comeN(v, 14), n);
    // The digit is the width of the zero fill, n that of the field: N8SD with n = 10 turns "123"
    // into "00000123" and two blanks.
    if (codice.size() >= 4 && codice.startsWith('N') && codice[1].isDigit() && codice.endsWith(QLatin1String("SD")))
        return comeSD(comeN(v, codice[1].digitValue()), n);
    // Tested after the known codes, so a zero length is refused only under a code not handled
    // above.
    if (n == 0)
        return rifiuta("il campo " + c.nome + " ha lunghezza zero");
    // Not trimmed as in comeSD: the raw record's leading blanks hold its positions, and losing
    // them would shift the rest.
    if (c.nome == u"extra")
        return chiama("rpad", {v, numero(n), testo("' '")});
    return comeSD(v, n);
}

// The checks before the loop only note a reason; the loop then stops at its first field, and the
// result carries the reason without SQL. The "extra" column must be in the selection even when no
// field reads it, because the test for a blank client record needs it.
RecordServer Compilatore::Compila()
{
    RecordServer r;
    const QVector<Campo> &campi = piano_.Campi();
    const int tipo = dati_.appalto ? dati_.appalto->file_tipo_out : 0;
    const QString &sep = dati_.separatore;
    const bool delimitato = tipo == 10 || tipo == 2 || tipo == 4 || tipo == 6 || tipo == 7;
    if (campi.isEmpty())
        rifiuta(QStringLiteral("il tracciato non ha campi di uscita"));
    if (tipo == 2 && sep.size() != 1)
        rifiuta(QStringLiteral("il separatore non è di un carattere"));
    if (!latino(sep))
        rifiuta(QStringLiteral("il separatore ha caratteri fuori dall'alfabeto latino"));
    for (const PianoRecord::Pezzo &p : piano_.Pezzi())
        if (p.lunghezza < 0)
            rifiuta("il pezzo " + p.alias + " del record del cliente ha lunghezza negativa");
    // A blank client record is the preparation's to judge.
    if (const std::optional<Sql> extra = colonna(QStringLiteral("extra")))
        nulli_.push_back(vuoto(chiama("trim", {*extra})));
    // A separator that trims to nothing is left in the values, since removing a blank would run
    // their words together.
    const bool togliSeparatore = !Fuzioni::Trim(sep).isEmpty();
    std::set<QString> letti; // the values read, with no marks of their own
    Sql record = testo("concat(");
    bool primo = true;
    for (const Campo &c : campi) {
        if (c.lunghezza < 0)
            rifiuta("il campo " + c.nome + " ha lunghezza negativa");
        if (!latino(c.predefinito))
            rifiuta("il predefinito del campo " + c.nome + " ha caratteri fuori dall'alfabeto latino");
        std::optional<Sql> v = sorgente(c);
        if (!motivo_.isEmpty())
            break;
        // Collected before the separator step adds a mark, because only the text is kept and a
        // mark would lose its value. For a piece the whole "extra" column is taken, so that an
        // escape cut in two by the piece's borders is still found.
        if (c.fonte == PianoRecord::Fonte::Extra)
            letti.insert(chiama("ifnull", {testo(colonna_(QStringLiteral("extra"))), testo("''")}).testo);
        else if (c.fonte != PianoRecord::Fonte::Nuovo)
            letti.insert(v->testo);
        // The separator goes before the default is applied: a value made only of separators counts
        // as empty and gets the default, while a separator inside the default itself stays.
        if (togliSeparatore)
            v = chiama("replace", {*v, valore(sep), testo("''")});
        if (!c.predefinito.isEmpty())
            v = se(vuoto(*v), valore(c.predefinito), *v);
        v = inRiga(*v);
        std::optional<Sql> f = formato(c, *v);
        if (!f)
            break;
        if (tipo == 2)
            f = chiama("trim", {*f});
        if (!primo)
            record = cat({record, testo(",")});
        primo = false;
        record = cat({record, *f});
        // The addresses tell the last field from an equal one before it. With separator ";" and
        // fields A and B, type 2 gives "A;B" and the other delimited types "A;B;".
        if (delimitato && !(tipo == 2 && &c == &campi.back()))
            record = cat({record, testo(","), valore(sep)});
    }
    if (!motivo_.isEmpty()) {
        r.motivo = motivo_;
        return r;
    }
    record = cat({record, testo(")")});
    // Values stored escaped are unescaped by the program: looked for in the values read, joined by a
    // character that makes no escape across two of them.
    if (!letti.empty()) {
        Sql tutti = testo("concat_ws('|'");
        for (const QString &t : letti)
            tutti.testo += ',' + t;
        tutti.testo += ')';
        nulli_.push_back(cat({chiama("locate", {valore(QStringLiteral("''")), tutti}), testo(">0 or "),
                              chiama("locate", {valore(QStringLiteral("\\\\'")), tutti}), testo(">0")}));
    }
    // The brackets are never empty: getting this far means "extra" was found, so its blank test is
    // in the list. A length above 1 means a condition was already added and needs "or".
    Sql condizione = testo("(");
    for (const Sql &n : nulli_)
        condizione =
            cat({condizione, condizione.testo.size() > 1 ? testo(" or ") : testo(""), testo("("), n, testo(")")});
    condizione = cat({condizione, testo(")")});
    // The condition comes before the record in the text, and so do its values in the parameter
    // list.
    const Sql tutto = se(condizione, Nullo, record);
    r.sql = tutto.testo;
    r.parametri = tutto.valori;
    return r;
}

} // namespace

QString EspressioneRigaServer(const RecordServer &r)
{
    // concat with a NULL record is NULL and becomes '-', while an empty record still gives '+':
    // the sign keeps the two apart. Reading 345 with sequence 12 gives "12,345,+ABC" or
    // "12,345,-".
    return "concat(ifnull(l.sequenza,0),',',l.id,',',ifnull(concat('+'," + r.sql + "),'-'))";
}

bool LeggiRigaRecordServer(const QString &testo, RigaRecordServer &riga)
{
    qsizetype pos = 0;
    // Reads digits and consumes the comma after them. At most 18 digits are taken, which always
    // fit in 64 bits; a nineteenth is not the expected comma, so the row is refused, as is a minus
    // sign.
    auto numero = [&](qint64 &n) {
        const qsizetype inizio = pos;
        n = 0;
        while (pos < testo.size() && testo[pos] >= '0' && testo[pos] <= '9' && pos - inizio < 18)
            n = n * 10 + (testo[pos++].unicode() - '0');
        return pos > inizio && pos < testo.size() && testo[pos++] == ',';
    };
    if (!numero(riga.sequenza) || !numero(riga.id) || pos >= testo.size())
        return false;
    // All that follows '+' is the record, commas included; '-' must end the text. When the result
    // is false, the sequence and id may already have been overwritten.
    riga.pronta = testo[pos] == '+';
    if (!riga.pronta && (testo[pos] != '-' || pos + 1 != testo.size()))
        return false;
    riga.record = riga.pronta ? testo.mid(pos + 1) : QString();
    return true;
}

RecordServer CompilaRecordServer(const PianoRecord &piano, const PianoRecord::Dati &d,
                                 const std::function<QString(const QString &)> &colonna)
{
    return Compilatore(piano, d, colonna).Compila();
}

} // namespace esportazione
