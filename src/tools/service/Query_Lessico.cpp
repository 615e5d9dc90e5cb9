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
    "Attenzione! La query contiene un commento eseguibile (/*! o /*M!), che il server esegue o salta secondo la "
    "sua versione: toglierlo e riprovare");
const QString DubbioBarra = QStringLiteral("Attenzione! La query contiene una barra rovesciata (\\) fuori da un testo");
const QString DubbioAperto =
    QStringLiteral("Attenzione! La query contiene un testo, un nome tra apici inversi o un commento non chiuso");

class Lettore {
public:
    Lettore(const QString &t, ModoServer modo) : t_(t), n_(t.size()), modo_(modo) {}

    LessicoQuery leggi()
    {
        while (i_ < n_ && r_.dubbio.isEmpty())
            passo();
        return r_;
    }

private:
    QChar at(qsizetype i) const { return i < n_ ? t_[i] : QChar(); }

    // What the last token of the code was: a "(" after a name or a quoted text or name is a call.
    enum class Prima { Altro, Nome, TraApici, Punto };

    void passo()
    {
        const QChar c = t_[i_];
        if (bianco(c)) {
            ++i_;
        } else if (dopoPunto_) {
            // The part of a qualified name after its "." is a name even when it starts with a digit.
            dopoPunto_ = false;
            segnaCodice();
            precedente_ = Prima::Punto;
            nome(i_);
        } else if (!commento()) {
            segnaCodice();
            precedente_ = prima_;
            prima_ = Prima::Altro;
            if (c == '(')
                apertura(precedente_);
            simbolo(c);
        }
    }

    void apertura(Prima prima)
    {
        Chiamata k;
        k.apertura = r_.elementi.size();
        if (prima == Prima::TraApici) {
            k.traApici = true;
        } else if (prima == Prima::Nome || (prima == Prima::Punto && !r_.parole.isEmpty())) {
            k.nome = r_.parole.last();
            k.parola = r_.parole.size() - 1;
            // "db.f.(": the server may take the name before the "." for a function of a database.
            k.qualificata = prima == Prima::Punto || qualificata_;
        } else {
            return;
        }
        r_.chiamate << k;
    }

    void elemento(Elemento::Tipo tipo, const QString &testo) { r_.elementi << Elemento{tipo, testo}; }

    void segnaCodice()
    {
        if (puntoEVirgola_)
            r_.dopoPuntoEVirgola = true;
    }

    // A comment at i_: passed over; false when none starts there. An executable one is a doubt.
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
        const QChar d = at(i_ + 2);
        if (d == '!' || ((d == 'M' || d == 'm') && at(i_ + 3) == '!')) {
            r_.dubbio = DubbioCommento;
            return true;
        }
        const qsizetype f = t_.indexOf(QLatin1String("*/"), i_ + 2);
        if (f < 0)
            r_.dubbio = DubbioAperto;
        i_ = f < 0 ? n_ : f + 2;
        return true;
    }

    void simbolo(QChar c)
    {
        if (c == '\'' || c == '"' || c == '`') {
            testo(c);
            prima_ = Prima::TraApici;
        } else if (c == '@') {
            elemento(Elemento::Tipo::Simbolo, QStringLiteral("@"));
            chiocciola();
        } else if (c == '.') {
            punto();
        } else if (c == '\\') {
            // "\N" is Null; the server fails on any other backslash outside a text.
            if (at(i_ + 1) != 'N')
                r_.dubbio = DubbioBarra;
            elemento(Elemento::Tipo::Simbolo, t_.mid(i_, 2));
            i_ += 2;
        } else if (cifra(c)) {
            numero();
        } else if (diNome(c)) {
            nome(i_);
        } else {
            puntoEVirgola_ = puntoEVirgola_ || c == ';';
            elemento(Elemento::Tipo::Simbolo, QString(c));
            ++i_;
        }
    }

    // Past the closing quote of the text or quoted name at i_: a doubled quote stands for itself, and a
    // backslash for the next character where the mode says so (never in a name between backquotes).
    // One left open is a doubt.
    void testo(QChar q)
    {
        const bool barra = q == '\'' ? modo_.barraNegliApici : q == '"' && modo_.barraNelleVirgolette;
        for (qsizetype k = i_ + 1; k < n_; ++k) {
            if (t_[k] == '\\' && barra)
                ++k;
            else if (t_[k] == q && at(k + 1) == q)
                ++k;
            else if (t_[k] == q) {
                elemento(q == '\'' ? Elemento::Tipo::Testo : Elemento::Tipo::Nome, t_.mid(i_ + 1, k - i_ - 1));
                i_ = k + 1;
                return;
            }
        }
        r_.dubbio = DubbioAperto;
        i_ = n_;
    }

    void nome(qsizetype da)
    {
        qsizetype k = da;
        while (k < n_ && diNome(t_[k]))
            ++k;
        r_.parole << t_.mid(da, k - da).toUpper();
        elemento(Elemento::Tipo::Parola, r_.parole.last());
        i_ = fineNome_ = k;
        qualificata_ = precedente_ == Prima::Punto;
        prima_ = Prima::Nome;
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

    // A "." right after a name separates the next name; elsewhere before a digit it starts a number,
    // also as the second of two ("t..4for" is "t", ".", ".4", "for").
    void punto()
    {
        const QChar d = at(i_ + 1);
        if (fineNome_ == i_ && diNome(d)) {
            elemento(Elemento::Tipo::Simbolo, QStringLiteral("."));
            ++i_;
            dopoPunto_ = true;
        } else if (cifra(d)) {
            decimale(i_, i_);
        } else {
            elemento(Elemento::Tipo::Simbolo, QStringLiteral("."));
            ++i_;
            dopoPunto_ = diNome(d);
            prima_ = Prima::Punto; // "db . f(": the server reads a qualified name across blanks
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
                decimale(da, k);
            else
                finisciNumero(da, k);
        } else if ((c == 'e' || c == 'E') && esponente(k + 1) > 0) {
            finisciNumero(da, esponente(k + 1));
        } else {
            nome(da);
        }
    }

    void finisciNumero(qsizetype da, qsizetype fine)
    {
        elemento(Elemento::Tipo::Numero, t_.mid(da, fine - da));
        i_ = fine;
    }

    void esadecimaleOBinario(qsizetype da)
    {
        const bool esa = at(da + 1) == 'x';
        qsizetype k = da + 2;
        while (esa ? esadecimale(at(k)) : (at(k) == '0' || at(k) == '1'))
            ++k;
        if (k - da >= 3 && !diNome(at(k)))
            finisciNumero(da, k);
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

    // A number from `da` whose "." is at `punto`: digits, then an exponent that must have digits.
    void decimale(qsizetype da, qsizetype punto)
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
        finisciNumero(da, k);
    }

    const QString &t_;
    const qsizetype n_;
    const ModoServer modo_;
    qsizetype i_ = 0;
    qsizetype fineNome_ = -1;         // where the last unquoted name ended
    bool dopoPunto_ = false;          // a name part follows at once
    bool puntoEVirgola_ = false;      // a ";" was read
    Prima prima_ = Prima::Altro;      // the last token read
    Prima precedente_ = Prima::Altro; // the one before the token being read
    bool qualificata_ = false;        // the last name came after a "."
    LessicoQuery r_;
};

} // namespace

LessicoQuery LessicoServer(const QString &testo, ModoServer modo)
{
    return Lettore(testo, modo).leggi();
}

} // namespace servizio
