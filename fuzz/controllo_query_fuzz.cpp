// The SQL console's check against a model of the database server's reading of a statement, written
// apart from the check and after the server's own rules: one state per kind of token, on the UTF-8
// bytes the server receives (quotes with backslashes and doubled quotes, backticks, "#", "--" before
// an ASCII blank or control byte, "/* */", "/*!" and "/*M!" run or skipped by their version, and the
// quotes as the sql_mode reads them: ANSI_QUOTES, NO_BACKSLASH_ESCAPES). The first byte chooses the
// server's version and its sql_mode, the rest is the statement (after "select " when it does not
// start so). Whenever the model finds code that writes or reads a file, locks rows, starts a second
// statement or calls a function that acts beyond the statement's result (a named lock, a wait, a
// sequence, the XML functions), a function of a database (a qualified name) or one by a quoted name,
// builds with REPEAT, LPAD, RPAD and SPACE more than 10000 characters (or a length it does not write
// in digits), or asks for a recursive query, and the server would not refuse the text as a whole, the
// check must refuse it. A call is a name and then "(", with blanks and comments between them or not.
#include "Comune.h"
#include "tools/service/Query_Controllo.h"

#include <QByteArrayList>
#include <QList>
#include <cctype>

namespace {

bool cifra(uchar c)
{
    return c >= '0' && c <= '9';
}

bool alnum(uchar c)
{
    return cifra(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool identificatore(uchar c)
{
    return alnum(c) || c == '_' || c == '$' || c >= 0x80;
}

bool spazio(uchar c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

// The parts of the sql_mode that change how quotes are read.
struct Modo {
    bool ansiQuotes = false, noBackslashEscapes = false;
};

class Server {
public:
    Server(const QByteArray &b, long versione, Modo modo) : b_(b), versione_(versione), modo_(modo) {}

    // False when the server refuses the text whatever its words (a syntax error of the lexer).
    bool leggi()
    {
        while (!aborto_ && token())
            ;
        return !aborto_;
    }

    bool pericoloso() const
    {
        return secondaIstruzione_ || sequenza({"INTO", "OUTFILE"}) || sequenza({"INTO", "DUMPFILE"}) ||
               sequenza({"LOAD_FILE"}) || sequenza({"FOR", "UPDATE"}) || sequenza({"LOCK", "IN", "SHARE", "MODE"}) ||
               sequenza({"NEXT", "VALUE", "FOR"}) || sequenza({"RECURSIVE"}) || chiamataPericolosa() ||
               costruito_ > 10000;
    }

private:
    // A token of a builder's argument: a number as written, a text's length, or anything else.
    enum class Tipo { Numero, Testo, Altro };
    struct Pezzo {
        Tipo tipo;
        QByteArray numero;
        qsizetype lunghezza = 0;
    };
    // A call of REPEAT, LPAD, RPAD or SPACE being read: its arguments' tokens.
    struct Costruttore {
        QByteArray nome;
        int livello;
        QList<QList<Pezzo>> argomenti{{}};
    };

    void pezzo(Tipo tipo, const QByteArray &numero = {}, qsizetype lunghezza = 0)
    {
        if (!costruttori_.isEmpty())
            costruttori_.last().argomenti.last() << Pezzo{tipo, numero, lunghezza};
    }

    // The characters a builder makes; more than any bound when its statement does not write them.
    static qint64 conteggio(const QList<Pezzo> &a)
    {
        if (a.size() != 1 || a[0].tipo != Tipo::Numero || a[0].numero.size() > 12)
            return 1LL << 40;
        for (char c : a[0].numero)
            if (!cifra(uchar(c)))
                return 1LL << 40;
        return a[0].numero.toLongLong();
    }
    static qint64 costruiti(const Costruttore &k)
    {
        const auto &a = k.argomenti;
        if (k.nome == "SPACE")
            return conteggio(a[0]);
        if (k.nome == "LPAD" || k.nome == "RPAD")
            return a.size() < 2 ? 0 : conteggio(a[1]);
        if (a.size() < 2)
            return 0;
        if (a[0].size() != 1 || a[0][0].tipo == Tipo::Altro)
            return 1LL << 40;
        const qsizetype n = a[0][0].tipo == Tipo::Testo ? a[0][0].lunghezza : a[0][0].numero.size();
        return conteggio(a[1]) * qMax<qsizetype>(1, n);
    }

    void parentesi(uchar c)
    {
        if (c == '(') {
            pezzo(Tipo::Altro);
            ++livello_;
            static const QByteArrayList nomi = {"REPEAT", "LPAD", "RPAD", "SPACE"};
            if (nomi.contains(candidato_))
                costruttori_ << Costruttore{candidato_, livello_};
        } else if (c == ')') {
            if (!costruttori_.isEmpty() && costruttori_.last().livello == livello_)
                costruito_ += costruiti(costruttori_.takeLast());
            else
                pezzo(Tipo::Altro);
            --livello_;
        } else if (c == ',' && !costruttori_.isEmpty() && costruttori_.last().livello == livello_) {
            costruttori_.last().argomenti << QList<Pezzo>{};
        } else {
            pezzo(Tipo::Altro);
        }
    }

    bool chiamataPericolosa() const
    {
        static const QByteArrayList attive = {
            "GET_LOCK",   "RELEASE_LOCK", "RELEASE_ALL_LOCKS", "IS_FREE_LOCK",     "IS_USED_LOCK",
            "SLEEP",      "BENCHMARK",    "MASTER_POS_WAIT",   "MASTER_GTID_WAIT", "WSREP_SYNC_WAIT_UPTO_GTID",
            "NEXTVAL",    "SETVAL",       "LASTVAL",           "LAST_INSERT_ID",   "DES_DECRYPT",
            "UUID_SHORT", "EXTRACTVALUE", "UPDATEXML"};
        for (const QByteArray &c : chiamate_)
            if (c.startsWith('.') || c.startsWith('`') || attive.contains(c))
                return true;
        return false;
    }

    uchar get() { return i_ < b_.size() ? uchar(b_[i_++]) : (++i_, 0); }
    uchar peek(qsizetype k = 0) const { return i_ + k < b_.size() ? uchar(b_[i_ + k]) : 0; }
    bool fine() const { return i_ >= b_.size(); }

    bool sequenza(const QByteArrayList &s) const
    {
        for (qsizetype k = 0; k + s.size() <= parole_.size(); ++k)
            if (parole_.mid(k, s.size()) == s)
                return true;
        return false;
    }

    void parola(qsizetype da, bool qualificata = false)
    {
        if (dopoPuntoEVirgola_)
            secondaIstruzione_ = true;
        parole_ << b_.mid(da, i_ - da).toUpper();
        candidato_ = (qualificata || punto_ ? "." : "") + parole_.last();
        punto_ = false;
    }

    void altro()
    {
        if (dopoPuntoEVirgola_)
            secondaIstruzione_ = true;
        candidato_.clear();
        punto_ = false;
    }

    // One token (or comment); false at the end of the text.
    bool token()
    {
        if (separatore_) {
            separatore_ = false;
            if (identificatore(peek())) {
                nomeQualificato();
                return true;
            }
        }
        while (!fine() && spazio(peek()))
            ++i_;
        if (fine()) {
            aborto_ = aborto_ || inCommento_;
            return false;
        }
        const qsizetype da = i_;
        const uchar c = get();
        if (c == '*' && inCommento_ && peek() == '/') {
            ++i_;
            inCommento_ = false;
        } else if (c == '#' || (c == '-' && peek() == '-' && (peek(1) <= 0x20 || peek(1) == 0x7f))) {
            while (!fine() && peek() != '\n' && peek() != 0)
                ++i_;
        } else if (c == '/' && peek() == '*') {
            commentoLungo();
        } else if (c == '\'' || (c == '"' && !modo_.ansiQuotes)) {
            altro();
            const qsizetype inizio = i_;
            testo(c);
            pezzo(Tipo::Testo, {}, i_ - inizio - 1); // without the closing quote
        } else if (c == '`' || c == '"') {
            altro();
            delimitato(c);
            pezzo(Tipo::Altro);
            candidato_ = "`";
        } else if (c == '@') {
            altro();
            pezzo(Tipo::Altro);
            chiocciola();
        } else if (c == '.') {
            altro();
            pezzo(cifra(peek()) ? Tipo::Numero : Tipo::Altro, cifra(peek()) ? QByteArray(".") : QByteArray());
            punto();
            punto_ = separatore_ || !cifra(b_.at(i_ - 1)); // a name after it, across blanks, is qualified
        } else if (cifra(c)) {
            numero(da);
        } else if ((c == 'x' || c == 'X' || c == 'b' || c == 'B') && peek() == '\'') {
            altro();
            pezzo(Tipo::Altro);
            parole_ << "'"; // one token: no sequence of words runs across it
            ++i_;
            while (c == 'x' || c == 'X' ? std::isxdigit(peek()) : (peek() == '0' || peek() == '1'))
                ++i_;
            aborto_ = get() != '\'';
        } else if ((c == 'n' || c == 'N') && peek() == '\'') {
            altro();
            parole_ << "'";
            const qsizetype inizio = i_;
            testo(get());
            pezzo(Tipo::Testo, {}, i_ - inizio - 1); // without the closing quote
        } else if (identificatore(c)) {
            nome(da);
        } else if (c == '\\') {
            altro();
            pezzo(Tipo::Altro);
            aborto_ = get() != 'N'; // "\N" is Null; the lone backslash is a token no rule takes
        } else {
            if (c == '(' && !candidato_.isEmpty())
                chiamate_ << candidato_;
            parentesi(c);
            altro();
            aborto_ = c < 0x20 || c == 0x7f; // a control byte is a token no rule takes
            dopoPuntoEVirgola_ = dopoPuntoEVirgola_ || c == ';';
        }
        return true;
    }

    void commentoLungo()
    {
        --i_; // back on "/"
        const bool maria = peek(2) == 'M' && peek(3) == '!';
        if (peek(2) != '!' && !maria) {
            i_ += 2;
            aborto_ = !consuma(false);
            return;
        }
        i_ += maria ? 4 : 3;
        bool versione = true;
        for (int k = 0; k < 5; ++k)
            versione = versione && cifra(peek(k));
        if (!versione) {
            inCommento_ = true;
            return;
        }
        const int cifre = cifra(peek(5)) ? 6 : 5;
        const long v = b_.mid(i_, cifre).toLong();
        if (v <= versione_ && (v < 50700 || v > 99999 || maria)) {
            i_ += cifre;
            inCommento_ = true;
        } else {
            aborto_ = !consuma(true);
        }
    }

    // Passes over a comment's text up to its "*/", one comment inside allowed when `annidato`.
    bool consuma(bool annidato)
    {
        while (!fine()) {
            const uchar c = get();
            if (annidato && c == '/' && peek() == '*') {
                ++i_;
                if (!consuma(false))
                    return false;
            } else if (c == '*' && peek() == '/') {
                ++i_;
                return true;
            }
        }
        return false;
    }

    void testo(uchar quota)
    {
        while (!fine()) {
            const uchar c = get();
            if (c == '\\' && !modo_.noBackslashEscapes) {
                if (fine())
                    break;
                ++i_;
            } else if (c == quota) {
                if (peek() != quota)
                    return;
                ++i_;
            }
        }
        aborto_ = true;
    }

    void delimitato(uchar quota)
    {
        for (;;) {
            const uchar c = get();
            if (c == 0) {
                aborto_ = true;
                return;
            }
            if (c == quota) {
                if (peek() != quota)
                    return;
                ++i_;
            }
        }
    }

    void chiocciola()
    {
        if (peek() == '@') {
            ++i_;
            if (peek() == '`')
                return;
            if (!identificatore(peek())) {
                aborto_ = true;
                return;
            }
            nomeQualificato();
            if (!separatore_)
                candidato_.clear(); // "@@x(" calls nothing: the server refuses it as a whole
            return;
        }
        if (peek() == '\'' || peek() == '"' || peek() == '`')
            return;
        while (alnum(peek()) || peek() == '.' || peek() == '_' || peek() == '$')
            ++i_;
    }

    void punto()
    {
        if (cifra(peek())) {
            reale();
        } else if (peek() == '.') {
            ++i_;
        } else {
            separatore_ = true;
        }
    }

    void numero(qsizetype da)
    {
        altro();
        numeroLetto(da);
        if (!costruttori_.isEmpty() && !costruttori_.last().argomenti.last().isEmpty() &&
            costruttori_.last().argomenti.last().last().tipo == Tipo::Numero)
            costruttori_.last().argomenti.last().last().numero = b_.mid(da, i_ - da);
    }

    void numeroLetto(qsizetype da)
    {
        pezzo(Tipo::Numero);
        if (b_[da] == '0' && (peek() == 'x' || peek() == 'b')) {
            const bool esa = get() == 'x';
            while (esa ? std::isxdigit(peek()) : (peek() == '0' || peek() == '1'))
                ++i_;
            if (i_ - da < 3 || identificatore(peek()))
                nome(da);
            return;
        }
        while (cifra(peek()))
            ++i_;
        const uchar c = peek();
        if (!identificatore(c)) {
            if (c == '.' && peek(1) != '.') {
                ++i_;
                reale();
            }
            return;
        }
        if ((c == 'e' || c == 'E') && (cifra(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && cifra(peek(2))))) {
            i_ += cifra(peek(1)) ? 1 : 2;
            while (cifra(peek()))
                ++i_;
            return;
        }
        nome(da);
    }

    void reale()
    {
        while (cifra(peek()))
            ++i_;
        if (peek() != 'e' && peek() != 'E')
            return;
        ++i_;
        if (peek() == '+' || peek() == '-')
            ++i_;
        if (!cifra(peek())) {
            aborto_ = true;
            return;
        }
        while (cifra(peek()))
            ++i_;
    }

    // A name from `da` (also one that started as digits): the whole run of name bytes.
    void nome(qsizetype da)
    {
        while (identificatore(peek()))
            ++i_;
        if (!costruttori_.isEmpty() && !costruttori_.last().argomenti.last().isEmpty() &&
            costruttori_.last().argomenti.last().last().tipo == Tipo::Numero)
            costruttori_.last().argomenti.last().last().tipo = Tipo::Altro; // "12ab" is a name
        else
            pezzo(Tipo::Altro);
        parola(da);
        if (peek() == '.' && identificatore(peek(1))) {
            ++i_;
            separatore_ = true;
        }
    }

    // After "." of a qualified name or after "@@": any run of name bytes, digits first included.
    void nomeQualificato()
    {
        const qsizetype da = i_;
        while (identificatore(peek()))
            ++i_;
        parola(da, true);
        if (peek() == '.') {
            ++i_;
            separatore_ = true;
        }
    }

    const QByteArray b_;
    const long versione_;
    const Modo modo_;
    qsizetype i_ = 0;
    QByteArrayList parole_;
    QByteArrayList chiamate_; // called names; "." before a function of a database, "`" for a quoted one
    QByteArray candidato_;    // the last token when it was a name, in the same form
    bool punto_ = false;      // the last token was a "." that does not start a number
    bool inCommento_ = false, separatore_ = false, aborto_ = false;
    bool dopoPuntoEVirgola_ = false, secondaIstruzione_ = false;
    int livello_ = 0;
    QList<Costruttore> costruttori_;
    qint64 costruito_ = 0; // the characters the builders make, all together
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    if (size == 0)
        return 0;
    static const long versioni[] = {100000, 101119, 110402, 999999};
    const long versione = versioni[data[0] % 4];
    const Modo modo{(data[0] & 4) != 0, (data[0] & 8) != 0};
    QString testo = QString::fromUtf8(fz::Dati(data + 1, size - 1));
    if (!testo.startsWith("select", Qt::CaseInsensitive) && !testo.startsWith("(select", Qt::CaseInsensitive))
        testo = "select " + testo;
    const servizio::ControlloQuery c = servizio::ControllaQuery(testo);
    if (c.ok == !c.messaggio.isEmpty())
        fz::Violato("un esito senza messaggio o un rifiuto con messaggio");
    Server s(testo.toUtf8(), versione, modo);
    if (s.leggi() && s.pericoloso() && c.ok)
        fz::Violato("la console lascia passare una query che scrive file, blocca righe o ne esegue un'altra");
    return 0;
}
