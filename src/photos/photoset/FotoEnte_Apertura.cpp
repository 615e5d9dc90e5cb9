#include "photos/photoset/FotoEnte_Apertura.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <cmath>
#include <limits>

namespace foto {

namespace {

const QString Parametri = QStringLiteral("PARAMETRI");
const QString ChiaveLimite = QStringLiteral("genera_foto_limite_zip");

QString leggi(const QString &chiave, const QString &predefinito)
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, Parametri, chiave, predefinito);
}

bool salva(const QString &chiave, const QString &valore)
{
    return main_prg::SalvaImpostazione(main_prg::AppImpostazioni, Parametri, chiave, valore);
}

std::optional<int> fotoRipassi(const QString &progressivo, const QString &file, const QString &invio)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT sequenza, data_lettura, ora_lettura from foto_ripassi_nuova where progressivo=? and "
                       "sequenza in (select sequenza from letture where progressivo=? and indice_file=? and "
                       "numero_invio=? and lettura='') order by progressivo,sequenza,id",
                       {progressivo, progressivo, file, invio}, "Conta foto ripassi"))
        return std::nullopt;
    QList<FotoRipasso> righe;
    for (; !rs.Eof(); rs.MoveNext())
        righe << FotoRipasso{rs.Txt("sequenza"), rs.Txt("data_lettura"), rs.Txt("ora_lettura")};
    return ContaFotoRipassi(righe);
}

} // namespace

QString ChiaveModalitaFoto()
{
    return QStringLiteral("genera_foto_modalit") + QChar(0x00EF) + QChar(0x00BF) + QChar(0x00BD);
}

bool LeggiModalitaInteraLavorazione()
{
    return leggi(ChiaveModalitaFoto(), {}) == "lavorazione";
}

bool SalvaModalitaInteraLavorazione(bool intera)
{
    return salva(ChiaveModalitaFoto(), intera ? "lavorazione" : "file");
}

qint32 LeggiLimiteZip()
{
    return LimiteDaRisposta(leggi(ChiaveLimite, "0")).value_or(0);
}

bool SalvaLimiteZip(qint32 limite)
{
    return salva(ChiaveLimite, QString::number(limite));
}

std::optional<qint32> LimiteDaRisposta(const QString &risposta)
{
    bool ok = false;
    const double v = Fuzioni::ValoreNumerico(risposta, &ok);
    if (!ok)
        return std::nullopt;
    const double arrotondato = std::nearbyint(v); // the default rounding mode sends halves to even
    if (arrotondato < std::numeric_limits<qint32>::min() || arrotondato > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(arrotondato);
}

bool WebServicesFoto(const QString &azienda)
{
    const QString a = azienda.toUpper();
    return a == "SOMBREL_SPA" || a == "LE VARNESSIO";
}

QString EnteLavorazioneCorrente()
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.trimmed());
    return a ? a->ente_nome : QString();
}

QString DescrizioneLavorazioneCorrente()
{
    return Fuzioni::RiempiCampo(main_prg::LavorazioneCorrente, "N", 3) + " - " + main_prg::NomeLavorazioneCorrente;
}

QString CartellaFotoSorgente()
{
    return main_prg::DirFOTO + main_prg::Azienda + "_" + main_prg::Sede_Nome + "/lav_" +
           Fuzioni::RiempiCampo(main_prg::LavorazioneCorrente, "N", 6) + "/";
}

std::optional<QList<InvioFile>> LeggiInviiFile(const QString &progressivo, const QString &ente)
{
    const QString sql = "select caricofile_id, indice_file, caricofile_righe_intestazione, numero_invio, "
                        "caricofile_nome, count(numero_invio) as tot, sum(flag_foto_1+flag_foto_2+flag_foto_3+"
                        "flag_foto_4+flag_foto_5+flag_foto_6) as SOMMA from letture l inner join caricofile c on "
                        "l.indice_file=c.caricofile_id where progressivo=? and stato='SPE' group by caricofile_id, "
                        "numero_invio order by caricofile_id, numero_invio";
    main_prg::ScriviLog("Query invii:" + sql);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, {progressivo}, "Query invii"))
        return std::nullopt;
    const bool ripassi = ente.toUpper() == "NORB2017";
    QList<InvioFile> righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        InvioFile r{rs.Txt("caricofile_id"),
                    rs.Txt("caricofile_nome"),
                    rs.Txt("caricofile_righe_intestazione").remove('\t'),
                    rs.Txt("numero_invio"),
                    rs.Txt("tot"),
                    {}};
        qint64 fotoRilevate = rs.TxtNum("SOMMA").toLongLong();
        if (ripassi) {
            const std::optional<int> n = fotoRipassi(progressivo, r.id, r.invio);
            if (!n)
                return std::nullopt;
            fotoRilevate += *n;
        }
        r.foto = QString::number(fotoRilevate);
        righe << r;
    }
    return righe;
}

std::optional<QList<InvioLavorazione>> LeggiInviiLavorazione(const QString &progressivo, const QString &azienda)
{
    static const QStringList seiFoto = {"TRUMELA_TEST", "TAVREK", "TRUMELA_GOOGLE", "LE VARNESSIO"};
    const QString somma = seiFoto.contains(azienda)
                              ? "flag_foto_1+flag_foto_2+flag_foto_3+flag_foto_4+flag_foto_5+flag_foto_6"
                              : "flag_foto_1+flag_foto_2+flag_foto_3";
    const QString sql = "select numero_invio, count(numero_invio) as tot, sum(" + somma +
                        ") as SOMMA from letture where progressivo=? and stato='SPE' group by numero_invio order by "
                        "numero_invio";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, {progressivo}, "Query invii lavorazione"))
        return std::nullopt;
    QList<InvioLavorazione> righe;
    for (; !rs.Eof(); rs.MoveNext())
        righe << InvioLavorazione{rs.Txt("numero_invio"), rs.Txt("tot"), rs.TxtNum("SOMMA")};
    return righe;
}

int ContaFotoRipassi(const QList<FotoRipasso> &righe)
{
    int conta = 0;
    QString sequenza, data, ora;
    bool prima = true;
    for (const FotoRipasso &r : righe) {
        if (prima || r.sequenza != sequenza) {
            sequenza = r.sequenza;
            data = r.data_lettura;
            ora = r.ora_lettura;
            prima = false;
        }
        const QString d = data.trimmed();
        if (!d.isEmpty() && r.data_lettura == d && r.ora_lettura == ora.trimmed())
            ++conta;
    }
    return conta;
}

} // namespace foto
