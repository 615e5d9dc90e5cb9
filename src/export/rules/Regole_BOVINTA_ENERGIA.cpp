// BOVINTA_ENERGIA (survey values, route codes, the paths of the newest photo files) and
// BOVINTA_ENERGIA_2022 (serial, access, note codes): delimited records.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace esportazione::regole {

namespace {

// The folder of a reading's photos in the local photo tree: lav_<progressivo>, then one level per
// digit of the sequence number but the last two (045678: 000000/40000/5000/600/). Missing folders
// are created, as the terminals' photo copy expects them.
QString CartellaFotoLettura(const QString &dirFoto, const QString &progressivo, QString sequenza)
{
    QString percorso = QDir(dirFoto).filePath(QStringLiteral("lav_") + Riempi(progressivo, "N", 6));
    sequenza = Tr(sequenza);
    if (sequenza.size() < 6 && Numerico(sequenza))
        sequenza = Riempi(sequenza, "N", 6);
    for (qsizetype i = 1; i <= sequenza.size() - 2; ++i)
        percorso += QLatin1Char('/') + sequenza.mid(i - 1, 1) + QString(sequenza.size() - i, QLatin1Char('0'));
    QDir().mkpath(percorso);
    return percorso + QLatin1Char('/');
}

// The newest file of photo `numero` of the reading; the folder alone when there is none.
QString GeneraNomeFotoZux4_BOVINTAEnergia(const QString &progressivo, const QString &sequenza, int numero)
{
    const QString cartella = CartellaFotoLettura(main_prg::DirFOTO, progressivo, sequenza);
    main_prg::ScriviLog(QStringLiteral("FFF - Ricerca file più recente"));
    const QString modello = Riempi(progressivo, "N", 6) + QLatin1Char('_') + Riempi(Tr(sequenza), "N", 6) +
                            QLatin1Char('_') + QString::number(numero) + QLatin1Char('*');
    const QFileInfoList file = QDir(cartella).entryInfoList({modello}, QDir::Files, QDir::Time);
    return file.isEmpty() ? cartella : file.first().absoluteFilePath();
}

// The photo's path as the client reads it: the installation's share, then the path below the photo
// folder, with "\" between the parts.
QString percorsoCliente(const QString &nome)
{
    QString relativo = nome;
    relativo.remove(QDir(main_prg::DirFOTO).absolutePath() + QLatin1Char('/'));
    const QString radice = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, QStringLiteral("PARAMETRI"),
                                                       QStringLiteral("radice_condivisione_foto"), QString());
    if (!radice.isEmpty())
        relativo.remove(radice);
    return QLatin1Char('\\') + main_prg::Azienda.toLower() + QLatin1Char('_') + main_prg::Sede_Nome +
           QLatin1Char('\\') + relativo.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void bovinta(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString extra = l[QStringLiteral("extra")];
    const struct {
        const char *marcatore, *campo;
    } rilievi[] = {
        {"NEWSCALA[", "NEW_Scala_nuova"}, {"NEWPIANO[", "NEW_Piano_nuovo"}, {"NEWINTERNO[", "NEW_Interno_nuovo"}};
    for (const auto &r : rilievi) {
        const qsizetype i = extra.indexOf(QLatin1String(r.marcatore));
        if (i < 0)
            continue;
        const qsizetype inizio = i + qsizetype(strlen(r.marcatore)), fine = extra.indexOf(QLatin1Char(']'), inizio);
        if (fine < 0)
            ValoreNonUsabile(ctx, QLatin1String(r.campo), extra.mid(i, 20));
        else
            s.Set(QLatin1String(r.campo), extra.mid(inizio, fine - inizio));
    }
    const struct {
        const char *colonna, *campo;
        int da;
    } giri[] = {{"zona", "NEW_Zona_nuova", 36},
                {"libro", "NEW_Libro_nuovo", 41},
                {"progressivo_istruzione", "NEW_Progressivo_Istruzione", 51}};
    for (const auto &g : giri) {
        const QString nostro = l[QLatin1String(g.colonna)], cliente = Tr(Car(extra, g.da, 5));
        if (l.Intero(QLatin1String(g.colonna)) != 0 && nostro != cliente)
            s.Set(QLatin1String(g.campo), cliente);
    }
    for (int k = 1; k <= 3; ++k) {
        QString valore;
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(k)) == 1) {
            const QString nome = Tr(
                GeneraNomeFotoZux4_BOVINTAEnergia(l[QStringLiteral("Progressivo")], l[QStringLiteral("sequenza")], k));
            if (QFileInfo(nome).isFile())
                valore = percorsoCliente(nome);
        }
        s.Set(QStringLiteral("NEW_foto") + QString::number(k), valore);
    }
    s.Ricomponi();
}

void bovinta2022(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (Vuoto(l[QStringLiteral("matricola_nuova")]))
        s.Set(QStringLiteral("matricola_nuova"), l[QStringLiteral("matricola")]);
    const QString acc = l[QStringLiteral("acc_nuova")];
    if (acc == u"0" || acc.isEmpty())
        s.Set(QStringLiteral("acc_nuova"), QString());
    QString segn = Vuoto(l[QStringLiteral("segn1")]) ? QString() : l[QStringLiteral("segn1")];
    for (const char *c : {"segn2", "segn3"})
        if (!Vuoto(l[QLatin1String(c)]))
            segn += QLatin1Char(',') + l[QLatin1String(c)];
    s.Set(QStringLiteral("NEW_segn"), segn);
    bool nove = false;
    for (const char *c : {"segn1", "segn2", "segn3"})
        nove = nove || Tr(l[QLatin1String(c)]) == u"9";
    s.Set(QStringLiteral("NEW_letta_da_cartolina"), nove ? QStringLiteral("X") : QString());
    s.Ricomponi();
}

} // namespace

void RegistraBOVINTA_ENERGIA(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_BOVINTA_ENERGIA"), bovinta);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_BOVINTA_ENERGIA_2022"), bovinta2022);
}

} // namespace esportazione::regole
