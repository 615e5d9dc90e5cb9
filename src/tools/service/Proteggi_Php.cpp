#include "tools/service/Proteggi_Php.h"

#include <QRegularExpression>

namespace servizio {

namespace {

bool lettera(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

bool spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool inizia(const QByteArray &t, int i, const char *s)
{
    const int n = int(qstrlen(s));
    return i >= 0 && i + n <= t.size() && std::equal(s, s + n, t.constData() + i);
}

bool iniziaSenzaMaiuscole(const QByteArray &t, int i, const char *s)
{
    const int n = int(qstrlen(s));
    return i + n <= t.size() && t.mid(i, n).toLower() == QByteArray(s);
}

// Operators after an element that write to it; "=" alone is told apart from "==" and "=>".
const char *const Assegnazioni[] = {
    "**=", "?\?=", "<<=", ">>=", "+=", "-=", "*=", "/=", ".=", "%=", "|=", "&=", "^=", "++", "--"};

class Scansione {
public:
    Scansione(const QByteArray &t, QList<QByteArray> aperture, bool inCodice)
        : t_(t), aperture_(std::move(aperture)), codice_(inCodice)
    {}

    SorgenteProtetto esegui()
    {
        while (i_ < t_.size())
            codice_ ? passoCodice() : passoHtml();
        return {out_, occorrenze_};
    }

private:
    // Copies n bytes, counting lines (LF, CR LF and a CR alone each end one) and closing the wraps
    // whose last bracket was copied.
    void copia(int n)
    {
        for (int k = 0; k < n && i_ < t_.size(); ++k, ++i_) {
            const char c = t_[i_];
            out_ += c;
            if (c == '\n' || (c == '\r' && (i_ + 1 >= t_.size() || t_[i_ + 1] != '\n')))
                ++riga_;
            while (!chiusure_.isEmpty() && chiusure_.last() == i_) {
                out_ += ')';
                chiusure_.removeLast();
                chiudiParentesi();
            }
        }
    }

    void passoHtml()
    {
        const int tag = int(t_.indexOf("<?", i_));
        if (tag < 0) {
            copia(int(t_.size()) - i_);
            return;
        }
        copia(tag - i_);
        copia(iniziaSenzaMaiuscole(t_, i_, "<?php") ? 5 : inizia(t_, i_, "<?=") ? 3 : 2);
        codice_ = true;
    }

    // Where a comment or a string that starts at `i` ends (exclusive); -1 when none starts there.
    int fineNonCodice(int i) const
    {
        if (inizia(t_, i, "//") || (t_[i] == '#' && !inizia(t_, i, "#[")))
            return fineRiga(i);
        if (inizia(t_, i, "/*")) {
            const int f = int(t_.indexOf("*/", i + 2));
            return f < 0 ? int(t_.size()) : f + 2;
        }
        if (t_[i] == '\'' || t_[i] == '"' || t_[i] == '`')
            return fineStringa(i);
        return -1;
    }

    // A line comment ends before the line end or before a closing tag.
    int fineRiga(int i) const
    {
        for (; i < t_.size(); ++i)
            if (t_[i] == '\n' || t_[i] == '\r' || inizia(t_, i, "?>"))
                return i;
        return int(t_.size());
    }

    int fineStringa(int i) const
    {
        const char q = t_[i];
        for (++i; i < t_.size(); ++i) {
            if (t_[i] == '\\')
                ++i;
            else if (t_[i] == q)
                return i + 1;
        }
        return int(t_.size());
    }

    // The bracket that closes the one at `apre`, with nesting; strings and comments inside are
    // passed over. -1 when the statement ends first.
    int chiusura(int apre) const
    {
        const char a = t_[apre], c = a == '[' ? ']' : a == '(' ? ')' : '}';
        int livello = 0;
        for (int i = apre; i < t_.size();) {
            const int salto = fineNonCodice(i);
            if (salto > i) {
                i = salto;
                continue;
            }
            if (t_[i] == a)
                ++livello;
            else if (t_[i] == c && --livello == 0)
                return i;
            else if (t_[i] == ';' || inizia(t_, i, "?>"))
                return -1;
            ++i;
        }
        return -1;
    }

    int indietro(int i) const
    {
        while (i >= 0 && spazio(t_[i]))
            --i;
        return i;
    }

    // The word that ends at `i` (inclusive), lower-cased.
    QByteArray parolaPrima(int i) const
    {
        int k = i;
        while (k >= 0 && lettera(t_[k]))
            --k;
        if (k >= 0 && t_[k] == '$')
            return {};
        return t_.mid(k + 1, i - k).toLower();
    }

    bool giaProtetta(int inizio) const
    {
        const int p = indietro(inizio - 1);
        return p >= 0 && t_[p] == '(' && parolaPrima(indietro(p - 1)) == "clean_var";
    }

    bool scritta(int inizio, int fine) const
    {
        const int p = indietro(inizio - 1);
        if (p >= 0 && t_[p] == '&' && (p == 0 || t_[p - 1] != '&'))
            return true;
        if (p >= 1 && (inizia(t_, p - 1, "++") || inizia(t_, p - 1, "--")))
            return true;
        const int k = dopoElemento(fine);
        if (inizia(t_, k, "=") && !inizia(t_, k, "==") && !inizia(t_, k, "=>"))
            return true;
        for (const char *op : Assegnazioni)
            if (inizia(t_, k, op))
                return true;
        return false;
    }

    // Where the code goes on after an element and its further indexes, blanks passed over.
    int dopoElemento(int fine) const
    {
        int k = fine + 1;
        for (;;) {
            while (k < t_.size() && spazio(t_[k]))
                ++k;
            if (k >= t_.size() || t_[k] != '[')
                break;
            const int c = chiusura(k);
            if (c < 0)
                break;
            k = c + 1;
        }
        return k;
    }

    // Right after a "<<<" that opens nothing (blanks between): wrapped, "<<<CLEAN_VAR" would open a
    // heredoc on a second run, which would read the rest of the source otherwise.
    bool dopoTreMinori(int inizio) const
    {
        int p = inizio - 1;
        while (p >= 0 && (t_[p] == ' ' || t_[p] == '\t'))
            --p;
        return inizia(t_, p - 2, "<<<");
    }

    // "$_GET['a'] ?? 'x'" reads a missing parameter as its default; wrapped, the default never applies.
    bool primaDiCoalescenza(int fine) const
    {
        const int k = dopoElemento(fine);
        return inizia(t_, k, "??") && !inizia(t_, k, "?\?=");
    }

    void annota(const QByteArray &testo, bool avvolta, MotivoPhp motivo)
    {
        occorrenze_ << OccorrenzaPhp{riga_, testo, avvolta, motivo};
    }

    // An opening in code at i_: wrapped, with its closing parenthesis put after its last bracket.
    void occorrenza(const QByteArray &apertura)
    {
        const int apre = i_ + int(apertura.size()) - 1;
        const int fine = chiusura(apre);
        const QByteArray testo = fine < 0 ? apertura : t_.mid(i_, fine - i_ + 1);
        std::optional<MotivoPhp> motivo;
        if (fine < 0)
            motivo = MotivoPhp::SenzaChiusura;
        else if (giaProtetta(i_))
            motivo = MotivoPhp::GiaProtetta;
        else if (parentesi_.contains(true) || primaDiCoalescenza(fine))
            motivo = MotivoPhp::IssetUnset;
        else if (scritta(i_, fine))
            motivo = MotivoPhp::Scrittura;
        else if (dopoTreMinori(i_))
            motivo = MotivoPhp::InStringa;
        annota(testo, !motivo, motivo.value_or(MotivoPhp::GiaProtetta));
        if (!motivo) {
            // The inserted parenthesis counts as the source's own, as a second run will read it.
            out_ += "CLEAN_VAR(";
            parentesi_ << false;
            chiusure_ << fine;
        }
        copia(int(apertura.size()) - 1); // the bracket itself is copied by the main step
    }

    // Occurrences inside a double-quoted string or heredoc are listed, never wrapped.
    void annotaInStringa(int da, int a)
    {
        const QByteArray s = t_.mid(da, a - da);
        const int base = riga_;
        for (const QByteArray &apertura : aperture_)
            for (int k = int(s.indexOf(apertura)); k >= 0; k = int(s.indexOf(apertura, k + 1))) {
                const int c = int(s.indexOf(']', k));
                const int righe = int(s.left(k).count('\n'));
                occorrenze_ << OccorrenzaPhp{base + righe, c < 0 ? apertura : s.mid(k, c - k + 1), false,
                                             MotivoPhp::InStringa};
            }
    }

    // A heredoc or nowdoc starting at i_ ("<<<"): its end, after the line that closes it.
    int fineHeredoc(bool &nowdoc) const
    {
        int k = i_ + 3;
        while (k < t_.size() && (t_[k] == ' ' || t_[k] == '\t'))
            ++k;
        const char q = k < t_.size() && (t_[k] == '\'' || t_[k] == '"') ? t_[k] : 0;
        nowdoc = q == '\'';
        if (q)
            ++k;
        const int inizioNome = k;
        while (k < t_.size() && lettera(t_[k]))
            ++k;
        const QByteArray nome = t_.mid(inizioNome, k - inizioNome);
        if (nome.isEmpty())
            return -1;
        for (int r = int(t_.indexOf('\n', k)); r >= 0; r = int(t_.indexOf('\n', r + 1))) {
            int s = r + 1;
            while (s < t_.size() && (t_[s] == ' ' || t_[s] == '\t'))
                ++s;
            if (inizia(t_, s, nome.constData()) && (s + nome.size() >= t_.size() || !lettera(t_[s + nome.size()])))
                return s + int(nome.size());
        }
        return int(t_.size());
    }

    void parentesi()
    {
        if (t_[i_] == '(')
            parentesi_ << (parolaPrima(indietro(i_ - 1)) == "isset" || parolaPrima(indietro(i_ - 1)) == "unset");
        else
            chiudiParentesi();
        copia(1);
    }

    void chiudiParentesi()
    {
        if (!parentesi_.isEmpty())
            parentesi_.removeLast();
    }

    void passoCodice()
    {
        if (inizia(t_, i_, "?>")) {
            copia(2);
            codice_ = false;
            parentesi_.clear();
            return;
        }
        if (inizia(t_, i_, "<<<")) {
            bool nowdoc = false;
            const int f = fineHeredoc(nowdoc);
            if (f > 0) {
                if (!nowdoc)
                    annotaInStringa(i_, f);
                copia(f - i_);
                return;
            }
        }
        const int salto = fineNonCodice(i_);
        if (salto > i_) {
            if (t_[i_] == '"' || t_[i_] == '`')
                annotaInStringa(i_, salto);
            copia(salto - i_);
            return;
        }
        if (t_[i_] == '(' || t_[i_] == ')') {
            parentesi();
            return;
        }
        for (const QByteArray &apertura : aperture_)
            if (inizia(t_, i_, apertura.constData()) && (i_ == 0 || (!lettera(t_[i_ - 1]) && t_[i_ - 1] != '$'))) {
                occorrenza(apertura);
                return;
            }
        copia(1);
    }

    const QByteArray &t_;
    QList<QByteArray> aperture_;
    bool codice_;
    int i_ = 0, riga_ = 1;
    QByteArray out_;
    QList<OccorrenzaPhp> occorrenze_;
    QList<bool> parentesi_; // open parentheses: whether each is the call of isset or unset
    QList<int> chiusure_;   // last brackets of the open wraps, innermost last
};

} // namespace

int SorgenteProtetto::avvolte() const
{
    return int(std::count_if(occorrenze.cbegin(), occorrenze.cend(), [](const OccorrenzaPhp &o) { return o.avvolta; }));
}

SorgenteProtetto ProteggiSorgente(const QByteArray &sorgente)
{
    return Scansione(sorgente, {"$_POST[", "$_GET["}, false).esegui();
}

QByteArray INOCULA(const QByteArray &riga, const QByteArray &s1, const QByteArray &s2)
{
    if (!s1.endsWith('[') || s2 != "]")
        return riga;
    return Scansione(riga, {s1}, true).esegui().testo;
}

bool DefinisceCleanVar(const QByteArray &sorgente)
{
    static const QRegularExpression definizione("\\bfunction\\s+&?\\s*clean_var\\s*\\(",
                                                QRegularExpression::CaseInsensitiveOption);
    return definizione.match(QString::fromLatin1(sorgente)).hasMatch();
}

QString DescrizioneMotivo(MotivoPhp motivo)
{
    switch (motivo) {
    case MotivoPhp::GiaProtetta:
        return "già protetta";
    case MotivoPhp::IssetUnset:
        return "dentro isset( o unset(, o prima di ??";
    case MotivoPhp::Scrittura:
        return "scritta o presa per riferimento";
    case MotivoPhp::InStringa:
        return "dentro una stringa: da rivedere a mano";
    case MotivoPhp::SenzaChiusura:
        return "senza parentesi di chiusura";
    }
    return {};
}

} // namespace servizio
