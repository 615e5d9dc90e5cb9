#include "tools/service/Query_Lessico.h"

namespace servizio {

namespace {

bool cifra(QChar c)
{
    return c >= '0' && c <= '9';
}

bool esadecimale(QChar c)
{
    return cifra(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool alfanumerico(QChar c)
{
    return cifra(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character of a name: ASCII letters and digits, "_", "$" and every character beyond ASCII.
bool diNome(QChar c)
{
    return alfanumerico(c) || c == '_' || c == '$' || c.unicode() >= 0x80;
}

// The blanks the server passes over between words: ASCII ones only.
bool bianco(QChar c)
{
    return c == ' ' || (c.unicode() >= 9 && c.unicode() <= 13);
}

// After "--": an ASCII blank or control character (the end of the text counts as one) opens a
// comment; a blank beyond ASCII does not.
bool apreCommentoRiga(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() == 0x7f;
}

const QString DubbioNumero = QStringLiteral("Attenzione! La query contiene un numero non valido");
const QString DubbioCommento = QStringLiteral(
    "Attenzione! La query contiene un commento eseguibile (/*! o /*M!) che il server potrebbe leggere in altro modo");

class Lettore {
public:
    explicit Lettore(const QString &t) : t_(t), n_(t.size()) {}

    LessicoQuery leggi()
    {
        while (i_ < n_ && r_.dubbio.isEmpty())
            passo();
        // A comment for another version that the server skips up to its first "*/", while its code
        // runs on to the end.
        if (eseguibile_ && versione_ && attesa_ != n_)
            r_.dubbio = DubbioCommento;
        return r_;
    }

private:
    QChar at(qsizetype i) const { return i < n_ ? t_[i] : QChar(); }

    void passo()
    {
        const QChar c = t_[i_];
        if (bianco(c)) {
            ++i_;
        } else if (eseguibile_ && c == '*' && at(i_ + 1) == '/') {
            chiudiEseguibile();
        } else if (dopoPunto_) {
            // The part of a qualified name after its "." is a name even when it starts with a digit.
            dopoPunto_ = false;
            segnaCodice();
            nome(i_);
        } else if (!commento()) {
            segnaCodice();
            simbolo(c);
        }
    }

    void segnaCodice()
    {
        if (puntoEVirgola_)
            r_.dopoPuntoEVirgola = true;
    }

    // A comment at i_: passed over (an executable one opens its code); false when none starts there.
    bool commento()
    {
        const QChar c = t_[i_];
        if (c == '#' || (c == '-' && at(i_ + 1) == '-' && apreCommentoRiga(at(i_ + 2)))) {
            const qsizetype f = t_.indexOf('\n', i_);
            i_ = f < 0 ? n_ : f;
            return true;
        }
        if (c != '/' || at(i_ + 1) != '*')
            return false;
        const bool maria = at(i_ + 2) == 'M' && at(i_ + 3) == '!';
        if (at(i_ + 2) == '!' || maria)
            apriEseguibile(i_ + (maria ? 4 : 3));
        else
            i_ = fineCommento(i_ + 2);
        return true;
    }

    // Just after "*/" of the comment whose text starts at `da`, or the end.
    qsizetype fineCommento(qsizetype da) const
    {
        const qsizetype f = t_.indexOf(QLatin1String("*/"), da);
        return f < 0 ? n_ : f + 2;
    }

    // An executable comment whose marker ends at `da`. With a version of five or six digits the
    // server may also skip it as a comment (allowing one comment inside): both readings must end at
    // the same "*/", or what follows would be read differently.
    void apriEseguibile(qsizetype da)
    {
        if (eseguibile_) {
            r_.dubbio = DubbioCommento;
            return;
        }
        versione_ = true;
        for (int k = 0; k < 5; ++k)
            versione_ = versione_ && cifra(at(da + k));
        if (versione_) {
            da += cifra(at(da + 5)) ? 6 : 5;
            attesa_ = fineSaltato(da);
        }
        eseguibile_ = true;
        i_ = da;
    }

    qsizetype fineSaltato(qsizetype da) const
    {
        for (qsizetype k = da; k < n_; ++k) {
            if (t_[k] == '/' && at(k + 1) == '*')
                k = fineCommento(k + 2) - 1;
            else if (t_[k] == '*' && at(k + 1) == '/')
                return k + 2;
        }
        return n_;
    }

    void chiudiEseguibile()
    {
        i_ += 2;
        if (versione_ && i_ != attesa_)
            r_.dubbio = DubbioCommento;
        eseguibile_ = versione_ = false;
    }

    void simbolo(QChar c)
    {
        if (c == '\'' || c == '"' || c == '`') {
            i_ = fineTesto(c);
        } else if (c == '@') {
            chiocciola();
        } else if (c == '.') {
            punto();
        } else if (c == '\\') {
            i_ += 2; // "\N" is Null; after any other character the server fails on the statement
        } else if (cifra(c)) {
            numero();
        } else if (diNome(c)) {
            nome(i_);
        } else {
            puntoEVirgola_ = puntoEVirgola_ || c == ';';
            ++i_;
        }
    }

    // Just after the closing quote of the text or quoted name at i_ (the end when it has none): a
    // doubled quote stands for itself, and a backslash for the next character except in names.
    qsizetype fineTesto(QChar q) const
    {
        for (qsizetype k = i_ + 1; k < n_; ++k) {
            if (t_[k] == '\\' && q != '`')
                ++k;
            else if (t_[k] == q && at(k + 1) == q)
                ++k;
            else if (t_[k] == q)
                return k + 1;
        }
        return n_;
    }

    void nome(qsizetype da)
    {
        qsizetype k = da;
        while (k < n_ && diNome(t_[k]))
            ++k;
        r_.parole << t_.mid(da, k - da).toUpper();
        i_ = fineNome_ = k;
    }

    // "@@" and a system variable's name; "@" and a quoted name; "@" and a variable's or host's name
    // (ASCII letters and digits, ".", "_", "$").
    void chiocciola()
    {
        const QChar d = at(i_ + 1);
        if (d == '@') {
            i_ += 2;
            if (diNome(at(i_)))
                nome(i_);
            return;
        }
        ++i_;
        if (d == '\'' || d == '"' || d == '`')
            return;
        while (i_ < n_ && (alfanumerico(t_[i_]) || t_[i_] == '.' || t_[i_] == '_' || t_[i_] == '$'))
            ++i_;
    }

    // A "." right after a name separates the next name; elsewhere before a digit it starts a number.
    void punto()
    {
        const QChar d = at(i_ + 1);
        if (fineNome_ == i_ && diNome(d)) {
            ++i_;
            dopoPunto_ = true;
        } else if (cifra(d)) {
            decimale(i_);
        } else {
            i_ += d == '.' ? 2 : 1;
            dopoPunto_ = diNome(d);
        }
    }

    // Digits first: a number, which ends where it ends even when letters follow ("1e5into",
    // "1.5into" are a number and a word), or a name made of the whole run ("12ab").
    void numero()
    {
        const qsizetype da = i_;
        if (t_[da] == '0' && (at(da + 1) == 'x' || at(da + 1) == 'b')) {
            esadecimaleOBinario(da);
            return;
        }
        qsizetype k = da;
        while (cifra(at(k)))
            ++k;
        const QChar c = at(k);
        if (!diNome(c)) {
            if (c == '.' && at(k + 1) != '.')
                decimale(k);
            else
                i_ = k;
        } else if ((c == 'e' || c == 'E') && esponente(k + 1) > 0) {
            i_ = esponente(k + 1);
        } else {
            nome(da);
        }
    }

    void esadecimaleOBinario(qsizetype da)
    {
        const bool esa = at(da + 1) == 'x';
        qsizetype k = da + 2;
        while (esa ? esadecimale(at(k)) : (at(k) == '0' || at(k) == '1'))
            ++k;
        if (k - da >= 3 && !diNome(at(k)))
            i_ = k;
        else
            nome(da);
    }

    // Just after the digits of an exponent whose sign or first digit is at `da`; 0 when none.
    qsizetype esponente(qsizetype da) const
    {
        qsizetype k = da;
        if (at(k) == '+' || at(k) == '-')
            ++k;
        if (!cifra(at(k)))
            return 0;
        while (cifra(at(k)))
            ++k;
        return k;
    }

    // The part of a number from its "." at `punto`: digits, then an exponent that must have digits.
    void decimale(qsizetype punto)
    {
        qsizetype k = punto + 1;
        while (cifra(at(k)))
            ++k;
        if (at(k) == 'e' || at(k) == 'E') {
            k = esponente(k + 1);
            if (k == 0) {
                r_.dubbio = DubbioNumero;
                return;
            }
        }
        i_ = k;
    }

    const QString &t_;
    const qsizetype n_;
    qsizetype i_ = 0;
    qsizetype fineNome_ = -1;    // where the last unquoted name ended
    qsizetype attesa_ = 0;       // where a skipped versioned comment would end
    bool dopoPunto_ = false;     // a name part follows at once
    bool eseguibile_ = false;    // inside an executable comment
    bool versione_ = false;      // that comment carries a version
    bool puntoEVirgola_ = false; // a ";" was read
    LessicoQuery r_;
};

} // namespace

LessicoQuery LessicoServer(const QString &testo)
{
    return Lettore(testo).leggi();
}

} // namespace servizio
