/*
 * Reads a selection as one packed text per row and cuts the fields out on demand. ApriCompatto
 * runs the packed statement, checks each row and hands the rows to Riempi; if one row does not
 * match its lengths, the whole selection is read again field by field and packed here. From then
 * on LettureCompatte keeps the field positions of the current row alone, worked out again at each
 * move.
 */
#include "export/records/Lettura_Compatta.h"

#include "export/records/Record_Lettura.h"
#include "startup/MySql.h"

namespace esportazione {

// For three fields, "3,abcN0," gives start 2 with length 3, then a Null at 5, then an empty text
// at 8 with length 0. A Null and an empty text therefore stay distinct.
bool PostiRigaCompatta(QStringView riga, int campi, QVector<PostoCampo> &posti)
{
    posti.resize(campi);
    qsizetype pos = 0;
    const qsizetype fine = riga.size();
    for (int i = 0; i < campi; ++i) {
        if (pos < fine && riga[pos] == u'N') {
            posti[i] = {pos, -1};
            ++pos;
            continue;
        }
        qsizetype n = 0;
        bool cifre = false;
        while (pos < fine && riga[pos] >= u'0' && riga[pos] <= u'9') {
            n = n * 10 + (riga[pos].unicode() - u'0');
            ++pos;
            cifre = true;
            // Tested after each digit, so a long run of digits cannot overflow `n`.
            if (n > fine) // longer than the row: no count of a real field
                return false;
        }
        if (!cifre || pos >= fine || riga[pos] != ',' || pos + 1 + n > fine)
            return false;
        posti[i] = {pos + 1, n};
        pos += 1 + n;
    }
    // Text left over means that a length was wrong, even if each field seemed to fit.
    return pos == fine;
}

void LettureCompatte::Riempi(QStringList nomi, QStringList righe)
{
    // A new column object brings a new serial, so positions remembered for the earlier rows are
    // resolved again.
    colonne_ = std::make_shared<const ColonneRisultato>(std::move(nomi));
    righe_ = std::move(righe);
    pos_ = 0;
    posiziona();
}

void LettureCompatte::MoveNext()
{
    // At the end the position stays put; posiziona then leaves no fields, and Campo gives "" for
    // any index.
    if (pos_ < righe_.size())
        ++pos_;
    posiziona();
}

void LettureCompatte::posiziona()
{
    // Every row was checked when it was read: this only finds its fields again.
    if (Eof() || !PostiRigaCompatta(righe_[pos_], colonne_ ? int(colonne_->Nomi().size()) : 0, posti_))
        posti_.clear();
}

QString LettureCompatte::Campo(int i) const
{
    // `posti_` is filled only while a row is current, so this test also covers the end of the
    // rows.
    if (i < 0 || i >= posti_.size() || posti_[i].lunghezza < 0)
        return {};
    return righe_[pos_].mid(posti_[i].inizio, posti_[i].lunghezza);
}

namespace {

// The same rows field by field, packed here by the length of each text.
bool campoPerCampo(LettureCompatte &rs, const QStringList &colonne, const QStringList &nomi, const QString &resto,
                   const QVariantList &parametri)
{
    QStringList righe;
    if (!MySql::LeggiAvanti(1, "select " + colonne.join(',') + " " + resto, parametri,
                            QStringLiteral("lettura delle letture da spedire"), [&righe](MySql::Recordset &campi) {
                                for (; !campi.Eof(); campi.MoveNext()) {
                                    QString r;
                                    for (int i = 0; i < campi.FieldCount(); ++i) {
                                        // A numeric Null is a number's "0" here, as it always was.
                                        const QString t = campi.IsNull(i) ? TestoCampo(campi.Field(i)) : campi.Txt(i);
                                        // Lengths are taken from QString::size, the same unit
                                        // PostiRigaCompatta counts in, so these rows fit whatever
                                        // characters they hold.
                                        if (campi.IsNull(i) && t.isEmpty())
                                            r += u'N';
                                        else
                                            r += QString::number(t.size()) + ',' + t;
                                    }
                                    righe << r;
                                }
                                return true;
                            }))
        return false;
    rs.Riempi(nomi, std::move(righe));
    return true;
}

} // namespace

QString SelezioneCompatta(const QStringList &colonne)
{
    QStringList pezzi;
    // In MySQL concat with a Null argument is Null, so ifnull turns a Null column into "N".
    // char_length counts characters, not bytes, so accented letters count as one.
    for (const QString &c : colonne)
        pezzi << "ifnull(concat(char_length(" + c + "),','," + c + "),'N')";
    return "select concat(" + pezzi.join(',') + ") as riga ";
}

bool RigheCompatte(const QStringList &righe, int campi)
{
    QVector<PostoCampo> posti;
    for (const QString &r : righe)
        if (!PostiRigaCompatta(r, campi, posti))
            return false;
    return true;
}

bool ApriCompatto(LettureCompatte &rs, const QStringList &colonne, const QStringList &nomi, const QString &resto,
                  const QVariantList &parametri)
{
    // `rs` is filled only once the reading has succeeded; on failure it keeps its earlier rows.
    // `colonne` and `nomi` must match one for one: the check uses the size of the first, the later
    // reading that of the second, and a difference would make every field read as "".
    QStringList righe;
    if (!MySql::LeggiAvanti(1, SelezioneCompatta(colonne) + resto, parametri,
                            QStringLiteral("lettura delle letture da spedire"), [&righe](MySql::Recordset &grezzo) {
                                for (; !grezzo.Eof(); grezzo.MoveNext())
                                    righe << grezzo.Txt(0);
                                return true;
                            }))
        return false;
    // A text the lengths do not describe (a character outside the basic plane counts twice here).
    if (!RigheCompatte(righe, int(colonne.size())))
        return campoPerCampo(rs, colonne, nomi, resto, parametri);
    rs.Riempi(nomi, std::move(righe));
    return true;
}

} // namespace esportazione
