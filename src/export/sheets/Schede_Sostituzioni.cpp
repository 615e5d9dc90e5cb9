// The replacement sheets of MELVOTANA, OBLUNDA (two generations), GORTEL (with DOMBREVASI and
// GUSAVO), SOLTU and ZOX: each client's form filled in from the reading, the store, the catalogue
// and the terminal's answers, with the signature and a page of photos.

#include "export/sheets/Schede_Varianti.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::schede {

namespace {

QString nomeLetturista(const Foglio &f)
{
    return Fuzioni::GetNomeLetturista(campo(f, "terminale"));
}

// The store's row of the new meter; a reading without one reads none.
std::optional<QHash<QString, QString>> magazzinoNuovo(const Foglio &f)
{
    const QString m = campo(f, "matricola_nuova");
    return m.isEmpty() ? std::nullopt : Magazzino(m);
}

// Characters of the client's record with every "/" a "-", trimmed: the job's numbers in file names.
QString pezzoNome(const Foglio &f, int da, int quanti)
{
    return Tr(Car(campo(f, "extra"), da, quanti).replace(u'/', u'-'));
}

void concludiConFoto(Foglio &f, const QString &nome, const ScrittorePdf &pdf)
{
    f.Concludi(nome, pdf);
    // A signature alone stays until a sheet with photos clears the folder.
    if (f.UnaFotoPresente())
        f.CancellaImmagini();
}

} // namespace

// ---- MELVOTANA -----------------------------------------------------------------------------------

void SostituzioniMelvotana(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    const bool wuq = main_prg::Azienda == u"WUQ";
    const QString data = campo(f, "data_lettura");
    Inizia(f, QStringLiteral("VERBALE-SOSTITUZIONI-MELVOTANA.jpg"), 9);

    d.Carattere(13);
    d.Grassetto(false);
    d.Testo(wuq ? Tr(Car(campo(f, "extra"), 85, 15)) : NumeroTesto(campo(f, "codice_utente")), 6700, 1800);
    d.Testo(data.left(2), 8500, 1800);
    d.Testo(data.mid(3, 2), 9200, 1800);

    d.Carattere(9);
    d.Grassetto(true);
    d.Testo(campo(f, "utente"), 3500, 2500);
    d.Testo(campo(f, "indirizzo"), 3000, 2900);
    d.Testo(campo(f, "civico") + u' ' + campo(f, "barrato"), 9000, 2900);
    d.Testo(campo(f, "Comune").toUpper(), 2000, 3300);
    d.Testo(NumeroTesto(campo(f, "pdr")), 8500, 3300);
    const QString letturista = nomeLetturista(f);
    d.Testo(campo(f, "matricola"), 2200, 4750);
    d.Testo(campo(f, "anno"), 4700, 4750);
    if (const auto m = magazzinoNuovo(f)) {
        d.Testo(m->value("anno"), 9500, 4750);
        d.Testo(m->value("cifre"), 9500, 5190);
        d.Testo(m->value("diametro"), 9700, 5650);
    }
    d.Testo(Tr(Car(campo(f, "extra"), 190, 10)), 2100, 5190, 5800);

    const QString lettura = Tr(campo(f, "lettura"));
    for (const auto &[nome, valore] : Risposte(f.l.Intero(QStringLiteral("id")))) {
        if (nome == u"cifre_cont_rimosso")
            d.Testo(valore, 4700, 5190);
        else if (nome == u"calibro_cont_rimosso")
            d.Testo(valore, 4850, 5650, 6800);
        else if (nome == u"inst_sost_valv_non_rit" && valore == u"Si")
            d.Segno(6110, 6150);
        else if (nome == u"matricola_nuova")
            d.Testo(valore, 7000, 4750);
        else if (nome == u"marca")
            d.Testo(valore, 6750, 5190);
        else if (nome == u"numeri_utenti_coinvolti" && !lettura.isEmpty())
            d.Testo(valore, 2850, 8850);
    }
    d.Testo(lettura, 2500, 5650, 6800);
    d.Testo(Tr(campo(f, "UBICAZIONE")), 3050, 6150, 6800);
    d.Testo(Tr(campo(f, "esito_contatto")), 3050, 7350, 6800);
    if (!lettura.isEmpty()) {
        d.Testo(data.left(2) + " / " + data.mid(3, 2) + " / " + data.right(4), 7500, 5650);
        d.Testo(Tr(data) + "  " + Tr(campo(f, "ora_inizio").left(5)), 3650, 7850, 6800);
        d.Testo(Tr(data) + "  " + Tr(campo(f, "ora_lettura").left(5)), 3500, 8350, 6800);
    }

    static const QHash<QString, QPoint> esiti = {{"1", {1250, 10150}}, {"2", {1250, 10520}}, {"3", {1250, 10875}},
                                                 {"4", {6215, 9780}},  {"5", {6215, 10150}}, {"6", {6215, 10520}},
                                                 {"7", {6215, 10875}}};
    const QString segn1 = campo(f, "segn1");
    if (esiti.contains(segn1))
        d.Segno(esiti[segn1].x(), esiti[segn1].y());
    if (segn1 == u"7")
        d.Testo(campo(f, "Nota"), 6215, 11150);

    if (wuq)
        d.Testo(QStringLiteral("WUQ"), 2900, 12250);
    if (main_prg::Azienda == u"TRUMELA_GOOGLE")
        d.Testo(QStringLiteral("TRUMELA"), 2900, 12250);
    d.Testo(letturista, 2150, 12650);

    if (f.FotoRest(QStringLiteral("F")))
        d.Immagine(f.FileFoto(QStringLiteral("F")), 7000, 12100, 2000, 1000);
    PaginaFoto(f, QString(), 6, {1, 3, 2, 4, 5, 6});

    const QString nome = wuq ? NumeroTesto(campo(f, "pdr")) + ".pdf"
                             : "ODL-" + pezzoNome(f, 85, 15) + "-" + pezzoNome(f, 81, 4) + ".pdf";
    concludiConFoto(f, nome, pdf);
}

// ---- OBLUNDA -------------------------------------------------------------------------------------

namespace {

bool tra(const QString &codice, std::initializer_list<const char *> codici)
{
    for (const char *c : codici)
        if (codice == QLatin1String(c))
            return true;
    return false;
}

void oblunda(Foglio &f, const ScrittorePdf &pdf, bool generazione2022)
{
    Documento &d = f.doc;
    const auto risposte = Risposte(f.l.Intero(QStringLiteral("id")));
    const auto risposta = [&](const char *nome) { return UltimaRisposta(risposte, QLatin1String(nome)); };
    const QString segn1 = campo(f, "segn1");
    const QString esito =
        generazione2022 ? (tra(segn1, {"071", "072", "073"}) ? QStringLiteral("Esito positivo - aperto") : QString())
                        : risposta("esito");
    const bool primaScelta =
        generazione2022 ? tra(segn1, {"071", "072", "073", "079", "080", "081"}) : tra(segn1, {"070", "077", "078"});

    Inizia(f, QStringLiteral("oblunda_1.jpg"), 10);
    d.Carattere(8);
    d.Testo(NumeroTesto(campo(f, "ordine_utenti")), 5400, 1800);
    d.Testo(campo(f, "data_lettura"), 1500, 2700);
    d.Testo(campo(f, "ora_lettura"), 2400, 2700);
    d.Testo(campo(f, "utente"), 4600, 2700);
    d.Testo(NumeroTesto(campo(f, "pdr")), 8500, 2700);
    d.Testo(campo(f, "matricola"), 2300, 5050);
    d.Testo(generazione2022 ? campo(f, "anno") : risposta("anno_vecchio"), 6500, 5050);
    d.Testo(campo(f, "lettura"), 9000, 5050);
    d.Testo(campo(f, "matricola_nuova"), 2300, 6000);
    d.Testo(campo(f, "anno_nuovo"), 6500, 6000);
    d.Testo(campo(f, "lettura_nuova"), 9000, 6000);

    d.Segno(primaScelta ? 4150 : 7440, 4100);
    d.Segno(risposta("adattatore") == u"Si" ? 4400 : 7860, 6750);
    d.Segno(esito == u"Esito positivo - aperto" ? 4400 : 7860, 7850);
    d.Segno(risposta("rinuncia_verifica") == u"Si" ? 1050 : 7000, 11000);
    if (risposta("informativa_covid") == u"Si")
        d.Segno(1100, 12650);
    if (risposta("rifiuto_sostituzione") == u"Si")
        d.Segno(1100, 13250);
    if (risposta("rifiuto_verbale") == u"Si")
        d.Segno(1100, 13800);

    if (f.FotoRest(QStringLiteral("F")))
        d.Immagine(f.FileFoto(QStringLiteral("F")), 1500, 14000, 2000, 800);
    d.Testo(nomeLetturista(f), 7000, 14200);
    PaginaFoto(f, QStringLiteral("oblunda-2.jpg"), 6, {1, 2, 3, 4, 5, 6});

    f.Concludi(NomeVerbaleIntervento(f), pdf);
    f.CancellaImmagini();
}

} // namespace

void SostituzioniOblunda(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    oblunda(f, pdf, false);
}

void SostituzioniOblunda2022(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    oblunda(f, pdf, true);
}

// ---- GORTEL, SOLTU, ZOX --------------------------------------------------------------------------

namespace {

QString pdrRiempito(const Foglio &f, int larghezza)
{
    return regole::Riempi(NumeroTesto(campo(f, "pdr")), "N", larghezza);
}

void firma(Foglio &f, std::initializer_list<QPoint> posti, int larghezza, int altezza)
{
    if (!f.FotoRest(QStringLiteral("F")))
        return;
    for (const QPoint &p : posti)
        f.doc.Immagine(f.FileFoto(QStringLiteral("F")), p.x(), p.y(), larghezza, altezza);
}

} // namespace

void SostituzioniGortel(Foglio &f, const regole::SchedaLavoro &s, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    const QString base = s.chiave.toLower(); // gortel, dombrevasi, gusavo
    const QString extra = campo(f, "extra"), data = campo(f, "data_lettura"), ora = campo(f, "ora_lettura");
    const auto risposte = Risposte(f.l.Intero(QStringLiteral("id")));
    Inizia(f, base + "-1.jpg", 9);

    d.Testo(pdrRiempito(f, 14), 4700, 1500);
    d.Testo(Tr(Car(extra, 11, 20)), 9000, 1500);
    d.Testo(Tr(Car(extra, 31, 50)), 4200, 2100);
    d.Testo(Tr(Car(extra, 1, 10)), 9000, 2500);
    d.Testo(campo(f, "utente"), 4200, 2900);
    d.Testo(campo(f, "indirizzo") + ", " + campo(f, "civico") + u' ' + campo(f, "barrato") + " - " +
                campo(f, "Comune").toUpper(),
            4200, 3300);
    d.Testo(nomeLetturista(f), 4200, 4100);
    d.Testo(campo(f, "Nota"), 1700, 4500);
    d.Carattere(8);
    d.Testo(data, 6000, 5350);
    d.Testo(ora.left(5), 7500, 5350);
    d.Carattere(9);
    d.Testo(campo(f, "matricola"), 2000, 8070);
    d.Testo(campo(f, "anno"), 1550, 8425);
    if (campo(f, "CIFRE") != u"?")
        d.Testo(campo(f, "CIFRE"), 2500, 8425);
    d.Testo(campo(f, "UBICAZIONE").left(80), 3000, 8800, 3000);
    if (const auto c = DescrizioneCatalogo(f.l.Intero(QStringLiteral("classe"))))
        d.Testo(*c, 1700, 9470);
    d.Testo(campo(f, "matricola_nuova"), 6900, 8000);
    if (const auto m = magazzinoNuovo(f)) {
        d.Testo(m->value("modello"), 6900, 7500);
        d.Testo(QStringLiteral("0"), 7350, 8425);
        d.Testo(m->value("diametro"), 6700, 8900);
        d.Testo(m->value("cifre"), 6700, 9300);
    }
    d.Testo(data, 2800, 10400);
    d.Testo(campo(f, "lettura"), 4550, 10400);
    if (PrimaRisposta(risposte, QStringLiteral("verifica_tenuta"))) {
        d.Segno(5600, 11600);
        d.Segno(6150, 11600);
    }
    if (const auto r = PrimaRisposta(risposte, QStringLiteral("richiesta_metrologica")))
        d.Segno(*r == u"Si" ? 8700 : 8200, 12000);
    if (const auto r = PrimaRisposta(risposte, QStringLiteral("chiave")))
        d.Testo(*r, 7500, 12400);
    d.Testo(data, 3800, 13200);
    d.Testo(ora.left(5), 5700, 13200);
    d.Testo(nomeLetturista(f), 1500, 14100);

    firma(f, {{4800, 14000}}, 2000, 1000);
    PaginaFoto(f, base + "-2.jpg", 6, {1, 3, 2, 4, 5, 6});
    concludiConFoto(f, pezzoNome(f, 11, 20) + ".pdf", pdf);
}

void SostituzioniSoltu(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    const QString extra = campo(f, "extra");
    Inizia(f, QStringLiteral("soltu-1.jpg"), 9);

    d.Testo(Tr(Car(extra, 11, 20)), 8250, 750);
    d.Testo(Tr(Car(extra, 1, 10)), 3500, 1500);
    d.Testo(pdrRiempito(f, 14), 1500, 2250);
    d.Testo(campo(f, "indirizzo").toUpper(), 5250, 2250);
    d.Testo(campo(f, "Comune").toUpper(), 5250, 2500);
    d.Testo(campo(f, "utente").toUpper(), 900, 3250);
    d.Testo(campo(f, "utente").toUpper(), 7250, 3250);
    d.Testo(campo(f, "data_lettura"), 3750, 5600);
    d.Testo(campo(f, "ora_inizio"), 4750, 5600);
    d.Testo(campo(f, "Nota"), 2500, 6150);
    d.Testo(campo(f, "matricola"), 2000, 7700);
    d.Testo(campo(f, "anno"), 5500, 7700);
    if (const qint64 classe = f.l.Intero(QStringLiteral("classe")); classe > 0)
        if (const auto c = DescrizioneCatalogo(classe))
            d.Testo(*c, 7800, 7700);
    if (campo(f, "CIFRE") != u"?")
        d.Testo(campo(f, "CIFRE"), 5000, 8000);
    d.Testo(campo(f, "lettura"), 2500, 8300);
    d.Testo(QStringLiteral("NEGATIVO"), 1800, 8600);
    d.Testo(campo(f, "matricola_nuova"), 1800, 10350);
    if (const auto m = magazzinoNuovo(f)) {
        d.Testo(m->value("anno"), 6250, 10350);
        d.Testo(m->value("diametro"), 8000, 10350);
        d.Testo(m->value("modello"), 1800, 10700);
        d.Testo(m->value("cifre"), 4500, 10700);
        d.Testo(QStringLiteral("0"), 7800, 10700);
    }
    d.Segno(campo(f, "matricola_nuova").isEmpty() ? 7800 : 2800, 11800);
    if (const auto r = PrimaRisposta(Risposte(f.l.Intero(QStringLiteral("id"))), "richiesta_metrologica")) {
        if (*r == u"Si")
            d.Segno(7800, 14350);
        else
            d.Segno(2800, 14350, QStringLiteral("X1"));
    }
    d.Testo(nomeLetturista(f), 3250, 15900);
    d.Testo(campo(f, "data_lettura") + u' ' + campo(f, "ora_lettura"), 8500, 15900);

    firma(f, {{8000, 8500}, {8000, 12250}, {8000, 14700}}, 2000, 1000);
    PaginaFoto(f, QStringLiteral("soltu-2.jpg"), 6, {1, 3, 2, 4, 5, 6});
    concludiConFoto(f, Tr(campo(f, "matricola_contatore_padre")) + ".pdf", pdf);
}

void SostituzioniZox(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    const QString extra = campo(f, "extra"), data = campo(f, "data_lettura"), ora = campo(f, "ora_lettura");
    Inizia(f, QStringLiteral("zox-1.jpg"), 9);

    d.Testo(Tr(Car(extra, 11, 20)), 2000, 1800);
    d.Testo(Tr(campo(f, "utente")), 3500, 2150);
    d.Testo(campo(f, "indirizzo"), 2000, 2500);
    d.Testo(Tr(campo(f, "civico")), 8700, 2500);
    d.Testo(campo(f, "Comune"), 2700, 2900);
    d.Testo(pdrRiempito(f, 16), 7600, 2900);
    d.Segno(850, 3750);
    d.Testo(Tr(Car(extra, 301, 10)), 2600, 7275);
    d.Testo(Tr(campo(f, "matricola")), 3600, 7275);
    if (const QString cifre = campo(f, "CIFRE"); cifre != u"?" && regole::Numerico(cifre))
        d.Testo(cifre, 5750, 7275);
    d.Testo(campo(f, "lettura"), 9800, 7275);
    if (const auto c = DescrizioneCatalogo(f.l.Intero(QStringLiteral("classe"))))
        d.Testo(*c, 8300, 7275);
    d.Testo(campo(f, "matricola_nuova"), 3600, 8900);
    if (const auto m = magazzinoNuovo(f))
        d.Testo(m->value("cifre"), 5750, 8900);
    for (const auto &[nome, valore] : Risposte(f.l.Intero(QStringLiteral("id"))))
        if (nome == u"lettura_nuova")
            d.Testo(valore, 9800, 8900);
    d.Testo(nomeLetturista(f), 4250, 13600);
    d.Testo(campo(f, "Nota"), 1400, 12750);

    d.Carattere(10);
    const QString acc = campo(f, "ACC"), accNuova = campo(f, "acc_nuova");
    const QString accesso = !accNuova.isEmpty() && accNuova != acc ? accNuova : acc;
    static const QHash<QString, int> posti = {{"A", 2000}, {"N", 3250}, {"P", 4825}};
    if (posti.contains(accesso))
        d.Segno(posti[accesso], 11150);
    d.Testo(data.left(2) + regole::Spazi(7) + data.mid(3, 2) + regole::Spazi(7) + data.right(2), 2600, 14400);
    d.Testo(ora.left(2) + "  :  " + ora.mid(3, 2), 4800, 14400);

    firma(f, {{7800, 13200}}, 1600, 800);
    PaginaFoto(f, QStringLiteral("zox-2.jpg"), 6, {1, 3, 2, 4, 5, 6});
    concludiConFoto(f, pezzoNome(f, 11, 20) + ".pdf", pdf);
}

} // namespace esportazione::schede
