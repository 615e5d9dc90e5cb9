#include "editor/frm_Edita_Lettura.h"

#include "editor/gui/Aspetto_Editor.h"
#include "editor/gui/Icone_Editor.h"
#include "editor/gui/StrisciaFoto.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

template <typename T> T *crea(QWidget *padre, const QString &nome, const QString &testo = {})
{
    auto *w = new T(padre);
    w->setObjectName(nome);
    if constexpr (std::is_same_v<T, QLabel> || std::is_same_v<T, QPushButton> || std::is_same_v<T, QCheckBox>)
        w->setText(testo);
    if constexpr (std::is_same_v<T, QPushButton>)
        w->setAutoDefault(false);
    return w;
}

QLabel *etichetta(QWidget *padre, const QString &testo)
{
    auto *l = new QLabel(testo, padre);
    l->setStyleSheet("color: " + aspetto_editor::Didascalia.name() + ";");
    return l;
}

QLabel *valore(QWidget *padre, const QString &nome)
{
    QLabel *l = crea<QLabel>(padre, nome);
    l->setStyleSheet("background-color: white; color: black; padding: 1px 3px;");
    l->setMinimumWidth(90);
    return l;
}

const char *const Segni[] = {"L", "X", "S", "O", "C", "1", "2", "3", "4", "5", "6"};

// A caption and its text box, side by side in a panel's grid.
void campo(QWidget *padre, QGridLayout *l, int riga, int col, const QString &didascalia, QLineEdit *&e,
           const char *nome)
{
    l->addWidget(etichetta(padre, didascalia), riga, col);
    e = crea<QLineEdit>(padre, QString::fromLatin1(nome));
    l->addWidget(e, riga, col + 1);
}

} // namespace

frm_Edita_Lettura::frm_Edita_Lettura(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Edita_Lettura");
    setWindowTitle("Edita Rilevazione");
    costruisci();
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    connect(TimerApertura, &QTimer::timeout, this, [this] {
        TimerApertura->stop();
        MOSTRA_UTENTE();
    });
}

void frm_Edita_Lettura::costruisci()
{
    setStyleSheet(QString("QDialog { background-color: %1; } QGroupBox { color: white; font-weight: bold; }")
                      .arg(aspetto_editor::Sfondo.name()));
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(6, 6, 6, 6);
    radice->setSpacing(4);
    radice->addLayout(creaBarra());
    radice->addLayout(creaCentro(), 1);
    radice->addLayout(creaSotto());
    creaMappature();
    collega();
    // Only the panel of the reading's kind of visit is shown, once a reading is.
    for (QGroupBox *f : {fSostituzione, fPiombature, fMultiletture, fMultiorarie, frDatiRilevati})
        f->hide();
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // The window fits the smallest office screen the main window fits (1024 wide) and uses more when there is.
    resize(1400, 840);
}

// Top bar: navigation, kind of visit, check marks, self-reading, recorded data, exit.
QLayout *frm_Edita_Lettura::creaBarra()
{
    auto *barra = new QHBoxLayout;
    btPrec = crea<QPushButton>(this, "btPrec", "<");
    btSucc = crea<QPushButton>(this, "btSucc", ">");
    btPrec->setToolTip("Lettura precedente (freccia sinistra, Alt+PagSu)");
    btSucc->setToolTip("Lettura successiva (freccia destra, Alt+PagGiù)");
    lTipoRilevazione = crea<QLabel>(this, "lTipoRilevazione", "Lettura");
    lTipoRilevazione->setStyleSheet("color: white; font-weight: bold; font-size: 14pt;");
    lTipoRilevazione->setMinimumWidth(190);
    barra->addWidget(btPrec);
    barra->addWidget(btSucc);
    const std::pair<QLabel **, icone_editor::Visita> icone[] = {{&imgLettura, icone_editor::Visita::Lettura},
                                                                {&imgControllo, icone_editor::Visita::Controllo},
                                                                {&img_sostituzione, icone_editor::Visita::Sostituzione},
                                                                {&img_multiorarie, icone_editor::Visita::Multiorarie}};
    const char *nomiIcone[] = {"imgLettura", "imgControllo", "img_sostituzione", "img_multiorarie"};
    for (size_t i = 0; i < 4; ++i) {
        QLabel *l = crea<QLabel>(this, QString::fromLatin1(nomiIcone[i]));
        l->setPixmap(icone_editor::IconaVisita(icone[i].second));
        l->setVisible(i == 0);
        *icone[i].first = l;
        barra->addWidget(l);
    }
    barra->addWidget(lTipoRilevazione);
    for (int i = 0; i < 11; ++i) {
        lFlagLettura[size_t(i)] = crea<QLabel>(this, QString("lFlagLettura_%1").arg(i), QString::fromLatin1(Segni[i]));
        QLabel *l = lFlagLettura[size_t(i)];
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(24, 22);
        l->setToolTip(QString("Contrassegno %1 (Ctrl+Alt+%1 o Alt+Maiusc+%1)").arg(QString::fromLatin1(Segni[i])));
        l->installEventFilter(this);
        barra->addWidget(l);
    }
    lControllata = crea<QLabel>(this, "lControllata");
    lControllata->setStyleSheet("color: white;");
    barra->addWidget(lControllata);
    barra->addStretch();
    lAutolettura = crea<QLabel>(this, "lAutolettura", "AUTOLETTURA");
    lAutolettura->setAlignment(Qt::AlignCenter);
    lAutolettura->setFixedWidth(100);
    lAutolettura->installEventFilter(this);
    lModifiche = crea<QLabel>(this, "lModifiche", "<u>Altri Dati Rilevati</u>");
    lModifiche->setStyleSheet("color: white;");
    lModifiche->installEventFilter(this);
    lFunzioniExtra = crea<QLabel>(this, "lFunzioniExtra", "<u>Funz. Extra</u>");
    lFunzioniExtra->setStyleSheet("color: white;");
    lFunzioniExtra->installEventFilter(this);
    btEsci = crea<QPushButton>(this, "btEsci", "x");
    btEsci->setFixedWidth(30);
    barra->addWidget(lAutolettura);
    barra->addWidget(lModifiche);
    barra->addWidget(lFunzioniExtra);
    barra->addWidget(btEsci);
    return barra;
}

// Middle: the information grid on the left, photos and map on the right.
QLayout *frm_Edita_Lettura::creaCentro()
{
    auto *centro = new QHBoxLayout;
    centro->addWidget(creaGriglia(), 3, Qt::AlignTop);
    auto *destra = new QVBoxLayout;
    destra->addWidget(creaFoto(), 3);
    destra->addWidget(creaPosizione(), 1);
    fGps->hide();
    destra->addLayout(creaComandiGps());
    centro->addLayout(destra, 2);
    return centro;
}

// The reading's information grid.
QWidget *frm_Edita_Lettura::creaGriglia()
{
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setCols(edita::Griglia::Colonne);
    Griglia->setRows(edita::Griglia::Righe + 1);
    Griglia->horizontalHeader()->hide();
    Griglia->verticalHeader()->hide();
    Griglia->verticalHeader()->setDefaultSectionSize(19);
    // Wide enough for the longest caption of each column and for a client's name or a PDR.
    const int larghezze[] = {1350, 2400, 1250, 2200, 1700, 1300, 1450};
    for (int c = 0; c < edita::Griglia::Colonne; ++c)
        Griglia->setColWidth(c, larghezze[c]);
    Griglia->setStyleSheet(
        QString("QTableWidget { background-color: %1; color: white; }").arg(aspetto_editor::Sfondo.name()));
    Griglia->setMinimumWidth(700);
    Griglia->setFixedHeight(21 * 19 + 6);
    return Griglia;
}

// The photos: the slot buttons, the photo commands, the meter and the six tiles, one shown at a time.
QGroupBox *frm_Edita_Lettura::creaFoto()
{
    fFoto = crea<QGroupBox>(this, "fFoto");
    fFoto->setTitle("Foto");
    auto *lf = new QVBoxLayout(fFoto);
    auto *bottoniFoto = new QHBoxLayout;
    cMostraFoto = crea<QCheckBox>(fFoto, "cMostraFoto", "Mostra le foto ->");
    cMostraFoto->setStyleSheet("color: white;");
    bottoniFoto->addWidget(cMostraFoto);
    for (int i = 0; i < 6; ++i) {
        btFoto[size_t(i)] = crea<QPushButton>(fFoto, QString("btFoto_%1").arg(i), QString("[ %1 ]").arg(i + 1));
        btFoto[size_t(i)]->setEnabled(false);
        btFoto[size_t(i)]->setFixedWidth(52);
        bottoniFoto->addWidget(btFoto[size_t(i)]);
    }
    lf->addLayout(bottoniFoto);
    lf->addLayout(creaComandiFoto(fFoto));
    lTitoloFoto = crea<QLabel>(fFoto, "lTitoloFoto");
    lTitoloFoto->setStyleSheet("color: white;");
    lMatricola = crea<QLabel>(fFoto, "lMatricola");
    lMatricola->setStyleSheet("color: white; font-weight: bold;");
    lf->addWidget(lMatricola);
    lf->addWidget(lTitoloFoto);
    auto *pila = new QStackedLayout;
    pilaFoto_ = pila;
    for (int i = 0; i < 6; ++i) {
        WebFotoMaxi[size_t(i)] = new TesseraFoto(fFoto);
        WebFotoMaxi[size_t(i)]->setObjectName(QString("WebFotoMaxi_%1").arg(i));
        pila->addWidget(WebFotoMaxi[size_t(i)]);
    }
    lf->addLayout(pila, 1);
    striscia = new StrisciaFoto(fFoto, this);
    striscia->setFixedHeight(120);
    striscia->hide();
    lf->addWidget(striscia);
    return fFoto;
}

// The position: the customer's address and the map's points.
QGroupBox *frm_Edita_Lettura::creaPosizione()
{
    fGps = crea<QGroupBox>(this, "fGps");
    fGps->setTitle("Posizione");
    auto *lg = new QGridLayout(fGps);
    Griglia_Utente = new platform::FlexGrid(fGps);
    Griglia_Utente->setObjectName("Griglia_Utente");
    Griglia_Utente->setCols(2);
    Griglia_Utente->setRows(8);
    Griglia_Utente->horizontalHeader()->hide();
    Griglia_Utente->verticalHeader()->hide();
    Griglia_Utente->verticalHeader()->setDefaultSectionSize(18);
    Griglia_Utente->setColWidth(0, 1100);
    Griglia_Utente->setColWidth(1, 3600);
    const char *const didascalie[] = {"utente", "indirizzo", "civico", "cap", "localita", "comune", "provincia"};
    for (int r = 0; r < 7; ++r)
        Griglia_Utente->setTextMatrix(r + 1, 0, QString::fromLatin1(didascalie[r]));
    Griglia_Utente->setFixedHeight(7 * 18 + 6);
    lg->addWidget(Griglia_Utente, 0, 0);
    // The map itself is the map server's page, opened in the system browser; here its points.
    WebBrowser1 = crea<QWidget>(fGps, "WebBrowser1");
    auto *lb = new QHBoxLayout(WebBrowser1);
    lb->setContentsMargins(0, 0, 0, 0);
    lGps = crea<QLabel>(WebBrowser1, "lGps");
    lGps->setStyleSheet("color: white;");
    btApriMappa = crea<QPushButton>(WebBrowser1, "btApriMappa", "Apri la mappa");
    lb->addWidget(lGps, 1);
    lb->addWidget(btApriMappa);
    lg->addWidget(WebBrowser1, 1, 0);
    return fGps;
}

// The map's switch and the web map.
QLayout *frm_Edita_Lettura::creaComandiGps()
{
    auto *gps = new QHBoxLayout;
    img_gps_on = crea<QLabel>(this, "img_gps_on", "GPS ●");
    // On a white chip: a green or red letter reads on no grey.
    img_gps_on->setStyleSheet("background-color: white; color: rgb(0, 128, 0); font-weight: bold; padding: 1px 3px;");
    img_gps_on->installEventFilter(this);
    img_gps_on->setToolTip("Mappa nella finestra: accesa/spenta");
    img_gps_off = crea<QLabel>(this, "img_gps_off", "GPS ○");
    img_gps_off->setStyleSheet("background-color: white; color: rgb(200, 0, 0); font-weight: bold; padding: 1px 3px;");
    btGpsWeb = crea<QPushButton>(this, "btGpsWeb", "Gps Web");
    gps->addWidget(img_gps_on);
    gps->addWidget(img_gps_off);
    gps->addStretch();
    gps->addWidget(btGpsWeb);
    return gps;
}

// Below: the reading and its notes on the left, the visit panels in the middle, commands right.
QLayout *frm_Edita_Lettura::creaSotto()
{
    auto *sotto = new QHBoxLayout;
    sotto->addLayout(creaLettura(), 3);
    sotto->addLayout(creaPannelli(), 3);
    sotto->addLayout(creaComandi(), 1);
    return sotto;
}

// The reading: date and time, value, consumption, corrector, the three note codes and the note.
QLayout *frm_Edita_Lettura::creaLettura()
{
    auto *lettura = new QGridLayout;
    int r = 0;
    lettura->addWidget(etichetta(this, "data:"), r, 0);
    lData = valore(this, "lData");
    lettura->addWidget(lData, r, 1);
    btCambiaDataLettura = crea<QPushButton>(this, "btCambiaDataLettura", ":::");
    lettura->addWidget(btCambiaDataLettura, r, 2);
    lettura->addWidget(etichetta(this, "ora:"), r, 3);
    tOra = crea<QLineEdit>(this, "tOra");
    lettura->addWidget(tOra, r, 4);
    lettura->addWidget(etichetta(this, "data reale:"), r, 5);
    lDataReale = valore(this, "lDataReale");
    lettura->addWidget(lDataReale, r, 6);
    ++r;
    lettura->addWidget(etichetta(this, "lettura:"), r, 0);
    tLettura = crea<QLineEdit>(this, "tLettura");
    tLettura->setStyleSheet("font-size: 13pt; font-weight: bold;");
    lettura->addWidget(tLettura, r, 1, 1, 2);
    lettura->addWidget(etichetta(this, "consumo:"), r, 3);
    lConsumo = valore(this, "lConsumo");
    lettura->addWidget(lConsumo, r, 4);
    lettura->addWidget(etichetta(this, "flag:"), r, 5);
    lFlag = valore(this, "lFlag");
    auto *classe = new QHBoxLayout;
    classe->addWidget(lFlag, 1);
    for (int i = 0; i < 6; ++i) {
        ImgFlag[size_t(i)] = crea<QLabel>(this, QString("ImgFlag_%1").arg(i));
        ImgFlag[size_t(i)]->setPixmap(icone_editor::ImmagineClasse(i));
        ImgFlag[size_t(i)]->hide();
        classe->addWidget(ImgFlag[size_t(i)]);
    }
    lettura->addLayout(classe, r, 6);
    ++r;
    lettura->addWidget(etichetta(this, "correttore (Vm):"), r, 0);
    tCorrettore = crea<QLineEdit>(this, "tCorrettore");
    lettura->addWidget(tCorrettore, r, 1, 1, 2);
    lettura->addWidget(etichetta(this, "corretta (Vb):"), r, 3);
    tCorretta = crea<QLineEdit>(this, "tCorretta");
    lettura->addWidget(tCorretta, r, 4);
    ++r;
    for (int i = 0; i < 3; ++i, ++r) {
        lettura->addWidget(etichetta(this, QString("segn %1:").arg(i + 1)), r, 0);
        lSegn[size_t(i)] = valore(this, QString("lSegn_%1").arg(i));
        lettura->addWidget(lSegn[size_t(i)], r, 1, 1, 3);
        btOpenSegn[size_t(i)] = crea<QPushButton>(this, QString("btOpenSegn_%1").arg(i), ":::");
        lettura->addWidget(btOpenSegn[size_t(i)], r, 4);
        lettura->addWidget(etichetta(this, "cause:"), r, 5);
        lCause[size_t(i)] = valore(this, QString("lCause_%1").arg(i));
        lettura->addWidget(lCause[size_t(i)], r, 6);
        btCause[size_t(i)] = crea<QPushButton>(this, QString("btCause_%1").arg(i), ":::");
        lettura->addWidget(btCause[size_t(i)], r, 7);
    }
    lettura->addWidget(etichetta(this, "nota:"), r, 0);
    tNota = crea<QLineEdit>(this, "tNota");
    lettura->addWidget(tNota, r, 1, 1, 7);
    ++r;
    llegge609 = crea<QLabel>(this, "llegge609");
    llegge609->setStyleSheet("color: yellow; font-weight: bold;");
    lettura->addWidget(llegge609, r, 0, 1, 8);
    lExtra = crea<QLabel>(this, "lExtra");
    lExtra->hide();
    return lettura;
}

// The visit panels share one place: replacement, sealing, multi-register, multi-rate, recorded data
// and the history.
QLayout *frm_Edita_Lettura::creaPannelli()
{
    auto *pannelli = new QVBoxLayout;
    pannelli->addWidget(creaSostituzione());
    pannelli->addWidget(creaPiombatura());
    pannelli->addWidget(creaMultiletture());
    pannelli->addWidget(creaMultiorarie());
    pannelli->addWidget(creaDatiRilevati());
    pannelli->addLayout(creaStorico());
    pannelli->addStretch();
    return pannelli;
}

QGroupBox *frm_Edita_Lettura::creaSostituzione()
{
    fSostituzione = crea<QGroupBox>(this, "fSostituzione");
    fSostituzione->setTitle("Sostituzione");
    auto *ls = new QGridLayout(fSostituzione);
    campo(fSostituzione, ls, 0, 0, "matricola vecchia:", tSosMatricola_old, "tSosMatricola_old");
    campo(fSostituzione, ls, 0, 2, "lettura vecchia:", tSosLettura_Old, "tSosLettura_Old");
    campo(fSostituzione, ls, 1, 0, "matricola nuova:", tSosMatricola_New, "tSosMatricola_New");
    campo(fSostituzione, ls, 1, 2, "lettura nuova:", tSosLettura_New, "tSosLettura_New");
    ls->addWidget(etichetta(fSostituzione, "data:"), 2, 0);
    lDataSostituzione = valore(fSostituzione, "lDataSostituzione");
    ls->addWidget(lDataSostituzione, 2, 1);
    btCambiaDataSostituzione = crea<QPushButton>(fSostituzione, "btCambiaDataSostituzione", ":::");
    ls->addWidget(btCambiaDataSostituzione, 2, 2);
    tOraSostituzione = crea<QLineEdit>(fSostituzione, "tOraSostituzione");
    ls->addWidget(tOraSostituzione, 2, 3);
    ls->addWidget(etichetta(fSostituzione, "segn:"), 3, 0);
    lSosSegn = valore(fSostituzione, "lSosSegn");
    ls->addWidget(lSosSegn, 3, 1, 1, 2);
    btOpenSosSegn = crea<QPushButton>(fSostituzione, "btOpenSosSegn", ":::");
    ls->addWidget(btOpenSosSegn, 3, 3);
    campo(fSostituzione, ls, 4, 0, "nota:", tSosNota, "tSosNota");
    cSValidazione = crea<QCheckBox>(fSostituzione, "cSValidazione", "Validazione");
    cSValidazione->setStyleSheet("color: white;");
    ls->addWidget(cSValidazione, 4, 2);
    image_pdf = crea<QPushButton>(fSostituzione, "image_pdf", "PDF");
    ls->addWidget(image_pdf, 4, 3);
    return fSostituzione;
}

QGroupBox *frm_Edita_Lettura::creaPiombatura()
{
    fPiombature = crea<QGroupBox>(this, "fPiombature");
    fPiombature->setTitle("Piombatura");
    auto *lp = new QGridLayout(fPiombature);
    campo(fPiombature, lp, 0, 0, "lettura:", tLetturaPiombatura, "tLetturaPiombatura");
    lp->addWidget(etichetta(fPiombature, "data:"), 0, 2);
    lDataPiombatura = valore(fPiombature, "lDataPiombatura");
    lp->addWidget(lDataPiombatura, 0, 3);
    campo(fPiombature, lp, 1, 0, "ora:", tOraPiombatura, "tOraPiombatura");
    lp->addWidget(etichetta(fPiombature, "segn:"), 1, 2);
    lSegn1Piombatura = valore(fPiombature, "lSegn1Piombatura");
    lp->addWidget(lSegn1Piombatura, 1, 3);
    btOpenPioSegn = crea<QPushButton>(fPiombature, "btOpenPioSegn", ":::");
    lp->addWidget(btOpenPioSegn, 1, 4);
    campo(fPiombature, lp, 2, 0, "nota:", tNotaLettPiombatura, "tNotaLettPiombatura");
    campo(fPiombature, lp, 2, 2, "ubicazione:", tNotaUbicazione, "tNotaUbicazione");
    campo(fPiombature, lp, 3, 0, "nota validazione:", tNotaValidazione, "tNotaValidazione");
    ckValidazione = crea<QCheckBox>(fPiombature, "ckValidazione", "Validazione");
    ckValidazione->setStyleSheet("color: white;");
    lp->addWidget(ckValidazione, 3, 2);
    return fPiombature;
}

QGroupBox *frm_Edita_Lettura::creaMultiletture()
{
    fMultiletture = crea<QGroupBox>(this, "fMultiletture");
    fMultiletture->setTitle("Letture");
    auto *lm = new QGridLayout(fMultiletture);
    griglia_multi_letture = new platform::FlexGrid(fMultiletture);
    griglia_multi_letture->setObjectName("griglia_multi_letture");
    lm->addWidget(griglia_multi_letture, 0, 0, 1, 4);
    campo(fMultiletture, lm, 1, 0, "data:", tmultiData, "tmultiData");
    campo(fMultiletture, lm, 1, 2, "ora:", tMultiOra, "tMultiOra");
    return fMultiletture;
}

QGroupBox *frm_Edita_Lettura::creaDatiRilevati()
{
    frDatiRilevati = crea<QGroupBox>(this, "frDatiRilevati");
    frDatiRilevati->setTitle(" Dati rilevati ");
    auto *ld = new QGridLayout(frDatiRilevati);
    griglia_datirilevati = new platform::FlexGrid(frDatiRilevati);
    griglia_datirilevati->setObjectName("griglia_datirilevati");
    griglia_datirilevati->FormatString("Descrizione dato|Dato rilevato|Id|Dato modificato|Id modificato");
    griglia_datirilevati->setColKey(0, "descrizione_dato");
    griglia_datirilevati->setColKey(1, "data_rilevato");
    griglia_datirilevati->setColKey(2, "id_codice");
    griglia_datirilevati->setColKey(4, "id_modificato");
    ld->addWidget(griglia_datirilevati, 0, 0, 1, 3);
    cSalva = crea<QPushButton>(frDatiRilevati, "cSalva", "Salva modifiche");
    cAnnulla = crea<QPushButton>(frDatiRilevati, "cAnnulla", "Annulla modifiche");
    Command4 = crea<QPushButton>(frDatiRilevati, "Command4", "Uscita");
    ld->addWidget(cSalva, 1, 0);
    ld->addWidget(cAnnulla, 1, 1);
    ld->addWidget(Command4, 1, 2);
    return frDatiRilevati;
}

// The commands on the right: save, delete, close as inaccessible, roll-over, mappings, daily use.
QLayout *frm_Edita_Lettura::creaComandi()
{
    auto *comandi = new QVBoxLayout;
    btSalva = crea<QPushButton>(this, "btSalva", "Salva");
    btSalva->setToolTip("Salva la lettura (Ctrl+S)");
    btSalva->setStyleSheet("font-weight: bold; min-height: 36px;");
    btElimina = crea<QPushButton>(this, "btElimina", "Elimina Lettura");
    btChiudiInaccCart = crea<QPushButton>(this, "btChiudiInaccCart", "Chiudi Cart In");
    btGirocontatore = crea<QPushButton>(this, "btGirocontatore", "Imposta Girocontatore");
    btMappature = crea<QPushButton>(this, "btMappature", "Mappature");
    CommandProdie = crea<QPushButton>(this, "CommandProdie", "Ricalcola Prodie Tabella Consumi gg");
    for (QPushButton *b : {btSalva, btElimina, btChiudiInaccCart, btGirocontatore, btMappature, CommandProdie})
        comandi->addWidget(b);
    comandi->addStretch();
    return comandi;
}

void frm_Edita_Lettura::collega()
{
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { Griglia_DblClick(r + 1, c + 1); });
    for (int i = 0; i < 6; ++i)
        connect(btFoto[size_t(i)], &QPushButton::clicked, this, [this, i] { btFoto_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(btOpenSegn[size_t(i)], &QPushButton::clicked, this, [this, i] { btOpenSegn_Click(i); });
    connect(griglia_multi_letture, &QTableWidget::cellDoubleClicked, this,
            [this](int riga, int colonna) { griglia_multi_letture_DblClick(riga + 1, colonna); });
    connect(griglia_datirilevati, &QTableWidget::cellDoubleClicked, this,
            [this](int riga, int) { griglia_datirilevati_DblClick(riga + 1); });
    connect(btPrec, &QPushButton::clicked, this, &frm_Edita_Lettura::btPrec_Click);
    connect(btSucc, &QPushButton::clicked, this, &frm_Edita_Lettura::btSucc_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Edita_Lettura::btEsci_Click);
    connect(btSalva, &QPushButton::clicked, this, &frm_Edita_Lettura::btSalva_Click);
    connect(btElimina, &QPushButton::clicked, this, &frm_Edita_Lettura::btElimina_Click);
    connect(btChiudiInaccCart, &QPushButton::clicked, this, &frm_Edita_Lettura::btChiudiInaccCart_Click);
    connect(btGirocontatore, &QPushButton::clicked, this, &frm_Edita_Lettura::btGirocontatore_Click);
    connect(btCambiaDataLettura, &QPushButton::clicked, this, &frm_Edita_Lettura::btCambiaDataLettura_Click);
    connect(btCambiaDataSostituzione, &QPushButton::clicked, this, &frm_Edita_Lettura::btCambiaDataLettura_Click);
    connect(btOpenSosSegn, &QPushButton::clicked, this, &frm_Edita_Lettura::btOpenSosSegn_Click);
    connect(btOpenPioSegn, &QPushButton::clicked, this, &frm_Edita_Lettura::btOpenPioSegn_Click);
    connect(btGpsWeb, &QPushButton::clicked, this, &frm_Edita_Lettura::btGpsWeb_Click);
    connect(btApriMappa, &QPushButton::clicked, this, &frm_Edita_Lettura::btApriMappa_Click);
    connect(image_pdf, &QPushButton::clicked, this, &frm_Edita_Lettura::image_pdf_Click);
    connect(cSalva, &QPushButton::clicked, this, &frm_Edita_Lettura::cSalva_Click);
    connect(cAnnulla, &QPushButton::clicked, this, &frm_Edita_Lettura::cAnnulla_Click);
    connect(Command4, &QPushButton::clicked, this, &frm_Edita_Lettura::Command4_Click);
    connect(cMostraFoto, &QCheckBox::toggled, this, &frm_Edita_Lettura::cMostraFoto_Click);
    connect(CommandProdie, &QPushButton::clicked, this, &frm_Edita_Lettura::CommandProdie_Click);
    connect(tLettura, &QLineEdit::textEdited, this, [this] {
        AggiornaConsumo();
        aggiornaSalva();
    });
    connect(tLettura, &QLineEdit::editingFinished, this, &frm_Edita_Lettura::tLettura_Validate);
    connect(tOra, &QLineEdit::textChanged, this, &frm_Edita_Lettura::aggiornaSalva);
    connect(tSosMatricola_New, &QLineEdit::textChanged, this, [this](const QString &t) { GRIL(7, 5, t); });
}

void frm_Edita_Lettura::Form_Load()
{
    shownOnce_ = true;
    Vigile_Caricamento_Form = true;
    auto impostazione = [](const char *chiave) {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", QString::fromLatin1(chiave), "0");
    };
    cMostraFoto->setChecked(impostazione("mostra_foto_in_edita") == "1");
    cMostraStorico->setChecked(impostazione("mostra_storico_in_edita") == "1");
    MappaGpsAttiva = impostazione("mappa_gps_attiva") == "1";
    Vigile_Caricamento_Form = false;
    Vigile_Modifiche = false;
    const QString az = main_prg::Azienda;
    Command2->setVisible(az == "XZ");
    CommandProdie->setVisible(false);
    btSwitchFoto->setVisible(az == "BASE" || az == "DORVASCO_TEST" || az == "DORVASCO");
    if (main_prg::IdUtilizzatore > 0 && !Fuzioni::VerificaPermesso("storico"))
        cMostraStorico->setEnabled(false);
    esiste_campo_telelettura = !Versione_e_Aggiornamenti::NonEsisteCampoDb(1, "letture", "telelettura");
    TimerApertura->start();
}

void frm_Edita_Lettura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        Form_Load();
    }
}

void frm_Edita_Lettura::GRIL(int riga, int colonna, const QString &testo)
{
    mostrata.griglia.GRIL(riga, colonna, testo);
    Griglia->setTextMatrix(riga, colonna - 1, testo);
}

QString frm_Edita_Lettura::GetGRIL(int riga, int colonna) const
{
    return Griglia->TextMatrix(riga, colonna - 1);
}

QString frm_Edita_Lettura::CifreContatore() const
{
    return edita::CifreContatore(GetGRIL(8, 5), GetGRIL(8, 4));
}

void frm_Edita_Lettura::IlluminaFlagLettura(const QString &segno)
{
    for (QLabel *l : lFlagLettura)
        l->setStyleSheet("background-color: rgb(146, 146, 146); color: black; font-weight: bold;");
    int i = -1;
    if (segno.isEmpty() || segno == "L" || segno == " ")
        i = 0;
    for (int k = 1; k < 11 && i < 0; ++k)
        if (segno == QLatin1String(Segni[k]))
            i = k;
    if (i >= 0)
        lFlagLettura[size_t(i)]->setStyleSheet(
            "background-color: rgb(255, 192, 128); color: black; font-weight: bold;");
}

edita::LetturaMostrata frm_Edita_Lettura::lettura() const
{
    edita::LetturaMostrata l;
    l.id = lettura_id;
    l.idLavorazione = mostrata.idLavorazione;
    l.progressivo = Progressivo;
    l.sequenza = sequenza;
    l.pdr = mostrata.pdr;
    l.appalto = Appalto_id;
    return l;
}
