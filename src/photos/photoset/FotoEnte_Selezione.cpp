#include "photos/photoset/FotoEnte_Selezione.h"

#include "photos/photoset/FotoEnte_UnaTantum.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace foto {

namespace {

const QStringList StoricoMarche = {"DORVASCO_LOPU|LOPU2014", "DORVASCO_LOPU|LOPU2018", "XZ|LOPU2018"};

// How many of photos 4 to 6 a client's readings bring (0: none read).
int fotoOltreLaTerza(const QString &chiave, const QString &azienda)
{
    static const QStringList tre = {"DORVASCO|NORB2017",     "DORVASCO_TEST|NORB2017",  "NORB_GOOGLE|NORB2017",
                                    "TRUMELA_TEST|FELSORBI", "TRUMELA_GOOGLE|FELSORBI", "TRUMELA_GOOGLE|7OKUR",
                                    "TRUMELA_GOOGLE|DERUB"};
    static const QStringList installazioni = {"GULVARO", "PLOMBASTREVI", "WUQ", "MELVOTANA"};
    if (tre.contains(chiave) || installazioni.contains(azienda.toUpper()))
        return 3;
    if (chiave == "GPS|VARMELOCCA" || chiave == "GPS|VARMELOCCA_2019")
        return 1;
    return 0;
}

// A number taken from a raw record: its numeric value as text when it is one, else as it stands.
QString valoreLopu(const QString &t)
{
    return Fuzioni::IsNumeric(t) ? Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(t)).trimmed() : t;
}

QString condizioni(const StatoInsieme &s, QVariantList &valori, const QString &progressivo)
{
    valori = {progressivo, s.numero_invio};
    if (s.ConsideraInteraLavorazione)
        return "progressivo=? and numero_invio=? and stato='SPE'";
    valori = {progressivo, s.indice_file, s.numero_invio};
    return "progressivo=? and indice_file=? and numero_invio=? and stato='SPE'";
}

QString primaMarca(const QString &sql, const QVariantList &valori)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "Storico marche") || rs.Eof())
        return {};
    return rs.Txt("codice_marca");
}

} // namespace

void LeggiSelezione(StatoInsieme &stato, const RigaSelezionata &riga)
{
    stato.indice_file = riga.id;
    stato.nome_file = riga.file;
    stato.numero_invio = riga.invio;
    stato.letture_interessate = riga.letture.trimmed().toInt();
    if (!stato.ConsideraInteraLavorazione)
        stato.PTZ_Gurlop = stato.nome_file.toUpper().contains("PTZ");
}

Istruzione IstruzioneConteggio(const QString &azienda, const QString &progressivo, const StatoInsieme &stato)
{
    Istruzione i;
    const QString somma = azienda == "MULVO"
                              ? "flag_foto_1+flag_foto_2+flag_foto_3"
                              : "flag_foto_1+flag_foto_2+flag_foto_3+flag_foto_4+flag_foto_5+flag_foto_6";
    i.sql = "select count(id) as tot, sum(" + somma + ") as somma from letture where " +
            condizioni(stato, i.valori, progressivo);
    return i;
}

Istruzione IstruzioneSelezione(const QString &progressivo, const StatoInsieme &stato)
{
    Istruzione i;
    i.sql = "select * from letture where " + condizioni(stato, i.valori, progressivo);
    return i;
}

std::optional<ConteggioSelezione> ContaSelezione(const Istruzione &conteggio)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, conteggio.sql, conteggio.valori, "GENERA FOTO") || rs.Eof())
        return std::nullopt;
    return ConteggioSelezione{rs.TxtNum("tot").toLongLong(), rs.TxtNum("somma").toInt()};
}

void CopiaLettura(const MySql::Recordset &rs, StatoInsieme &s, const QString &chiave, const QString &azienda)
{
    s.fornitura = rs.Txt("fornitura");
    s.Progressivo = rs.Txt("Progressivo");
    s.sequenza = rs.Txt("sequenza");
    s.pdr = rs.Txt("pdr");
    s.matricola_contatore_padre = rs.Txt("matricola_contatore_padre");
    s.accessibilita = rs.Txt("ACC");
    s.portata = rs.Txt("portata").trimmed();
    s.Comune = rs.Txt("Comune").trimmed();
    s.Localita = rs.Txt("Localita").trimmed();
    s.portata_nuova = rs.Txt("portata_nuova").trimmed();
    s.codice_utente = rs.Txt("codice_utente");
    s.matricola = rs.Txt("matricola").trimmed();
    s.periodicita = rs.Txt("periodicita");
    s.matricola_nuova = rs.Txt("matricola_nuova");
    s.extra = rs.Txt("extra");
    s.data_lettura = rs.Txt("data_lettura");
    if (Fuzioni::IsData(s.data_lettura))
        s.data_lettura = Fuzioni::ValoreData(s.data_lettura).toString("dd/MM/yyyy");
    s.ora_lettura = rs.Txt("ora_lettura");
    s.lettura = rs.Txt("lettura");
    const int oltre = fotoOltreLaTerza(chiave, azienda);
    for (int n = 0; n < 3 + oltre; ++n)
        s.flag_foto[size_t(n)] = rs.Txt("flag_foto_" + QString::number(n + 1));
    if (UnaTantum(chiave))
        return;
    s.data_primo_passaggio = rs.Txt("data_primo_passaggio");
    s.ora_primo_passaggio = rs.Txt("ora_primo_passaggio");
    s.marca = Fuzioni::GetDescrizioneMarca(rs.Txt("marca"), rs.Txt("Appalto_id"));
    s.CodiceMarca = Fuzioni::GetCodiceMarca(rs.Txt("marca"), rs.Txt("Appalto_id"));
    s.Lettura_Eseguita = rs.Txt("Lettura_Eseguita");
    s.segn1 = rs.Txt("segn1");
    if (!StoricoMarche.contains(chiave))
        return;
    CampiLopu(s);
    if (s.marca.isEmpty())
        s.marca = MarcaDaStorico(s);
}

void CampiLopu(StatoInsieme &s)
{
    s.Servizio_Lopu = valoreLopu(s.extra.mid(10, 2));
    s.ProgrUtente_Lopu = valoreLopu(s.extra.mid(13, 3));
}

QString MarcaDaStorico(const StatoInsieme &s)
{
    // Values that must be numbers and are not make no statement: it counts as one without rows.
    if (!Fuzioni::IsNumeric(s.ProgrUtente_Lopu))
        return {};
    QString marca;
    if (Fuzioni::IsNumeric(s.codice_utente))
        marca = primaMarca("SELECT * FROM storico_marche_lopu WHERE servizio=? and codice_utente=? and matricola=? and "
                           "progressivo=? order by Codice_Utente, matricola, progressivo",
                           {s.Servizio_Lopu, Fuzioni::NumeroSql(s.codice_utente), s.matricola,
                            Fuzioni::NumeroSql(s.ProgrUtente_Lopu)});
    if (marca.isEmpty())
        marca = primaMarca("SELECT * FROM storico_marche_lopu WHERE servizio=? and matricola=? and progressivo=? "
                           "order by matricola",
                           {s.Servizio_Lopu, s.matricola, Fuzioni::NumeroSql(s.ProgrUtente_Lopu)});
    return marca;
}

} // namespace foto
