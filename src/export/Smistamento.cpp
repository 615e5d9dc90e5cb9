#include "export/Smistamento.h"

#include "shared/text/Fuzioni_Testo.h"

#include <array>

namespace esportazione {

namespace {

const std::vector<VoceSmistamento> tabella1 = {
    {{"KYV"}, "inline:KYV"},
    {{"KYV_ACQUA"}, "OPERAZIONI_FINALI_KYV_ACQUA"},
    {{"DULM_NEW", "DULM_WALKBY", "DULM_WUQ"}, "OPERAZIONI_FINALI_DULM_NEW"},
    {{"DULM_2022", "DULM_2022_WUQ"}, "OPERAZIONI_FINALI_DULM_2022"},
    {{"DULM_2023"}, "OPERAZIONI_FINALI_DULM_2023"},
    {{"FRUSMALTE_2022"}, "OPERAZIONI_FINALI_FRUSMALTE_2022"},
    {{"FRUSMALTE_2022_DORVASCO"}, "OPERAZIONI_FINALI_FRUSMALTE_2022"},
    {{"KINU_2022"}, "OPERAZIONI_FINALI_KINU_2022"},
    {{"ACQUA_GULMEO"}, "OPERAZIONI_FINALI_ACQUA_GULMEO"},
    {{"MORZ_ACQUE_2022"}, "OPERAZIONI_FINALI_MORZ_ACQUE_2022"},
    {{"DULM_SOSTITUZIONI_C"}, "OPERAZIONI_FINALI_DULM_SOSTITUZIONI_C"},
    {{"TESK_2019", "TESK_EXT"}, "OPERAZIONI_FINALI_TESK_2019"},
    {{"PRUL"}, "scelta:PRUL"},
    {{"VEMBO"}, "OPERAZIONI_FINALI_VEMBO"},
    {{"FRUM"}, "OPERAZIONI_FINALI_FRUM"},
    {{"ACQUEDOTTO TREVUL"}, "OPERAZIONI_FINALI_SAP"},
    {{"PULTENA"}, "OPERAZIONI_FINALI_PULTENA"},
    {{"VARMELOCCA_2019"}, "OPERAZIONI_FINALI_VARMELOCCA_2019"},
    {{"COMUNE_TAMBLO_MORVESSA"}, "OPERAZIONI_FINALI_COMUNE_TAMBLO_MORVESSA"},
    {{"VARMELOCCA"}, "inline:VARMELOCCA"},
    {{"BIRGANO"}, "OPERAZIONI_FINALI_BIRGANO"},
    {{"BOVINTA ENERGIA DISTRIBUZIONE"}, "inline:BOVINTA ENERGIA DISTRIBUZIONE"},
    {{"GLUSO_ACQUE"}, "inline:GLUSO_ACQUE"},
    {{"VOBY"}, "OPERAZIONI_FINALI_VOBY"},
    {{"VOBY_ACQUA"}, "OPERAZIONI_FINALI_VOBY"},
    {{"VOBY_ACQUANEW"}, "OPERAZIONI_FINALI_VOBY_ACQUANEW"},
    {{"YOZ"}, "OPERAZIONI_FINALI_YOZ"},
    {{"PLIMBO"}, "OPERAZIONI_FINALI_PLIMBO"},
    {{"CUVELSTO2000_SOSTITUZIONI"}, "OPERAZIONI_FINALI_CUVELSTO2000_SOSTITUZIONI"},
    {{"CUVELSTO2000_SOST_2023"}, "OPERAZIONI_FINALI_CUVELSTO2000_SOST_2023"},
    {{"ILVO_ATO5"}, "OPERAZIONI_FINALI_ILVO_ATO5"},
    {{"JIV"}, "OPERAZIONI_FINALI_JIV"},
    {{"SULVANO_BARI"}, "OPERAZIONI_FINALI_SULVANO_BARI"},
    {{"TELBU", "TELBU_VEZE"}, "OPERAZIONI_FINALI_TELBU"},
    {{"MELBUR"}, "OPERAZIONI_FINALI_MELBUR"},
    {{"BOLVIN"}, "inline:BOLVIN"},
    {{"GRAN_BROLT_ACQUA_2020"}, "OPERAZIONI_FINALI_GRAN_BROLT_ACQUA_2020"},
    {{"SOMBREL", "SOMBREL_WUQ"}, "OPERAZIONI_FINALI_SOMBREL"},
    {{"BOVINTA_ENERGIA"}, "OPERAZIONI_FINALI_BOVINTA_ENERGIA"},
    {{"BOVINTA_ENERGIA_2022"}, "OPERAZIONI_FINALI_BOVINTA_ENERGIA_2022"},
    {{"ILVO CAVURDIANO"}, "scelta:ILVO CAVURDIANO"},
    {{"JYZ_GAS_2022"}, "OPERAZIONI_FINALI_JYZ_GAS_2022"},
    {{"JYZ_GAS"}, "inline:JYZ_GAS"},
    {{"JUZ"}, "inline:JUZ"},
    {{"EXCEL GENERICO"}, "inline:EXCEL GENERICO"},
    {{"PALBRUZIO"}, "OPERAZIONI_FINALI_PALBRUZIO"},
    {{"IVU"}, "OPERAZIONI_FINALI_IVU"},
    {{"POLVEK"}, "inline:POLVEK"},
    {{"ACQUE_DUSMAROBA"}, "inline:ACQUE_DUSMAROBA"},
    {{"OBLUNDA"}, "OPERAZIONI_FINALI_OBLUNDA"},
    {{"OBLUNDA_SOSTITUZIONI"}, "OPERAZIONI_FINALI_OBLUNDA_SOSTITUZIONI"},
    {{"PRUV_CENS_UT"}, "OPERAZIONI_FINALI_PRUV_CENSIMENTO_UTENTI"},
    {{"COMUNE_PULMO"}, "OPERAZIONI_FINALI_COMUNE_PULMO"},
    {{"LOMBAVESTRA"}, "inline:LOMBAVESTRA"},
    {{"KUVO"}, "inline:KUVO"},
    {{"LIMBRASOTO"}, "OPERAZIONI_FINALI_LIMBRASOTO"},
    {{"GURLOP"}, "inline:GURLOP"},
    {{"GURLOP2016", "GURLOP2016_PTZ"}, "OPERAZIONI_FINALI_GURLOP2016_E_PTZ"},
    {{"BELLORINO"}, "inline:BELLORINO"},
    {{"FERD_ACQUA"}, "inline:FERD_ACQUA"},
    {{"FRUSMALTE", "MORZ_ACQUE", "KINU"}, "inline:FRUSMALTE"},
    {{"ACQUE_SORVANTI_2019"}, "inline:ACQUE_SORVANTI_2019"},
    {{"MULSTRANE"}, "inline:MULSTRANE"},
    {{"FERD_GAS"}, "OPERAZIONI_FINALI_FERD_GAS"},
    {{"MIRBO_2019"}, "OPERAZIONI_FINALI_MIRBO_2019"},
    {{"MIRBO_SOSTITUZIONI"}, "OPERAZIONI_FINALI_MIRBO_SOSTITUZIONI"},
    {{"MIRBO"}, "inline:MIRBO"},
    {{"COLLINE_TARPELLE"}, "OPERAZIONI_FINALI_COLLINE_TARPELLE"},
    {{"VORGAMELLISTUNE"}, "inline:VORGAMELLISTUNE"},
    {{"DREVONILA"}, "inline:DREVONILA"},
    {{"CENTRO_GOSTRA_SERVIZI"}, "inline:CENTRO_GOSTRA_SERVIZI"},
    {{"CENTRO_GOSTRA_SERVIZI2017", "ACQUETORSIE"}, "OPERAZIONI_FINALI_ORU2017"},
    {{"ACQUE_DEL_DORSEDO"}, "OPERAZIONI_FINALI_ACQUE_DEL_DORSEDO"},
    {{"BRISVATO"}, "inline:BRISVATO"},
    {{"TIBO_GAS"}, "inline:TIBO_GAS"},
    {{"WUQ"}, "inline:WUQ"},
    {{"MELVOTANA"}, "OPERAZIONI_FINALI_MELVOTANA"},
    {{"TIBO"}, "inline:TIBO"},
    {{"TIBO_AM", "TIBO_ACQUA"}, "inline:TIBO_AM"},
    {{"NORB2017"}, "OPERAZIONI_FINALI_NORB2017"},
    {{"ILVO VASTRONE 2017"}, "OPERAZIONI_FINALI_NORB2017"},
    {{"NORB"}, "inline:NORB"},
    {{"GRUVO_SVILUPPO"}, "inline:GRUVO_SVILUPPO"},
    {{"SORMELVINATA"}, "OPERAZIONI_FINALI_SORMELVINATA"},
    {{"SORMELVINATA_2023"}, "OPERAZIONI_FINALI_SORMELVINATA_2023"},
    {{"TRESK_SERVIZI", "ZJ"}, "OPERAZIONI_FINALI_TRESK_SERVIZI"},
    {{"TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_BRINZO", "TRESK_SERVIZI_2023_JUQ"},
     "OPERAZIONI_FINALI_TRESK_SERVIZI_2023"},
    {{"JOV"}, "inline:JOV"},
    {{"PELGASTRA", "PELGASTRA_2020"}, "OPERAZIONI_FINALI_PELGASTRA"},
    {{"DRULA"}, "OPERAZIONI_FINALI_DRULA"},
    {{"AS PIMBERA"}, "OPERAZIONI_FINALI_AS_PIMBERA"},
    {{"ACQUE_GAMBRUZI_2020"}, "OPERAZIONI_FINALI_ACQUE_GAMBRUZI_2020"},
    {{"VEMBO_2021"}, "OPERAZIONI_FINALI_VEMBO_2021"},
    {{"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019"}, "inline:ACQUE_GAMBRUZI"},
    {{"ILVO VASTRONE"}, "inline:ILVO VASTRONE"},
    {{"DAMPOL"}, "inline:DAMPOL"},
    {{"BRISVATO_FRIZU"}, "inline:BRISVATO_FRIZU"},
    {{"BRISVATO_KULB"}, "inline:BRISVATO_KULB"},
    {{"DRASSEL"}, "inline:DRASSEL"},
    {{"QEJ"}, "inline:QEJ"},
    {{"7OKUR"}, "OPERAZIONI_FINALI_7OKUR"},
    {{"DERUB"}, "OPERAZIONI_FINALI_DERUB"},
    {{"U7U"}, "OPERAZIONI_FINALI_U7U"},
    {{"GLUMO"}, "OPERAZIONI_FINALI_GLUMO"},
    {{"7OKUR_CSV"}, "inline:7OKUR_CSV"},
    {{"ZERERIDOROV"}, "inline:ZERERIDOROV"},
    {{"WIB"}, "inline:WIB"},
    {{"SULVADORIMO"}, "inline:SULVADORIMO"},
    {{"BRUK"}, "inline:BRUK"},
    {{"FULMAK"}, "inline:FULMAK"},
    {{"ACQUE_LETTURE", "ACQUE_LETTURE_TUTELA"}, "OPERAZIONI_FINALI_ACQUE_LETTURE"},
    {{"ACQUE"}, "inline:ACQUE"},
    {{"DROL"}, "inline:DROL"},
    {{"ILVO", "CUVREL_SOST", "FRUM_SOST", "PEBRU ZEDARU"}, "inline:ILVO"},
    {{"TUZMA_RETI"}, "scelta:TUZMA_RETI"},
    {{"TUZMA_RETI_2023"}, "scelta:TUZMA_RETI_2023"},
    {{"HULM"}, "OPERAZIONI_FINALI_HULM"},
    {{"FELSORBI"}, "OPERAZIONI_FINALI_FELSORBI"},
    {{"KROLI"}, "inline:KROLI"},
    {{"KROLI_2015"}, "inline:KROLI_2015"},
    {{"TIGLEMO"}, "inline:TIGLEMO"},
    {{"TUMBRA"}, "inline:TUMBRA"},
    {{"SCARVELO_RETI"}, "inline:SCARVELO_RETI"},
    {{"SCARVELO_RETI_SWITCH"}, "inline:SCARVELO_RETI_SWITCH"},
    {{"TESK"}, "inline:TESK"},
    {{"TERMINI_DOLSAVO", "COMUNE_PAVRUL"}, "OPERAZIONI_FINALI_TERMINI_DOLSAVO"},
    {{"COMUNE_FENVOL"}, "OPERAZIONI_FINALI_COMUNE_FENVOL"},
    {{"COMUNE_TROBIGA"}, "OPERAZIONI_FINALI_COMUNE_TROBIGA"},
    {{"ZOLP"}, "OPERAZIONI_FINALI_ZOLP"},
    {{"AZIENDA_A"}, "Operazioni_finali_GALZO_AZIENDA_A"},
    {{"DULM"}, "inline:DULM"},
    {{"POLGRENTA", "ZEPO"}, "inline:POLGRENTA"},
    {{"DORBANEX"}, "OPERAZIONI_FINALI_DORBANEX"},
    {{"BRUMEZ_APS_ACQUA"}, "inline:BRUMEZ_APS_ACQUA"},
    {{"LOPU2014", "LOPU", "LOPU2018"}, "inline:LOPU2014"},
    {{"VOLPU"}, "inline:VOLPU"},
    {{"TRIZEL_GOSTAVEMI"}, "inline:TRIZEL_GOSTAVEMI"},
    {{"GOSK"}, "inline:GOSK"},
    {{"SINISTRA_TRESK"}, "OPERAZIONI_FINALI_SINISTRA_TRESK"},
    {{"BRUV"}, "inline:BRUV"},
};

const std::vector<VoceSmistamento> tabella2 = {
    {{"TULB_2014", "TULB_TP", "GALZO", "MURTEVLO", "IVU"}, "OPERAZIONI_FINALI_TULB_2014"},
    {{"TESK_2023"}, "OPERAZIONI_FINALI_TESK_2023"},
    {{"JUX_2024"}, "OPERAZIONI_FINALI_JUX_2024_609"},
    {{"JUX"}, "scelta:JUX"},
    {{"OBLUNDA_GPL"}, "OPERAZIONI_FINALI_OBLUNDA_GPL"},
    {{"FRASPEL"}, "OPERAZIONI_FINALI_FRASPEL"},
    {{"COMUNE_KEST_SURPOLMA"}, "inline:COMUNE_KEST_SURPOLMA"},
    {{"PUMI"}, "OPERAZIONI_FINALI_PUMI"},
    {{"VENDRUSA"}, "OPERAZIONI_FINALI_VENDRUSA"},
    {{"CUVREL"}, "OPERAZIONI_FINALI_CUVREL"},
    {{"DELSUR", "CUPSA_VIMBROSCA", "GRAVELSIO"}, "OPERAZIONI_FINALI_DELSUR"},
    {{"XEV"}, "OPERAZIONI_FINALI_XEV"},
    {{"WEJ"}, "OPERAZIONI_FINALI_WEJ"},
    {{"ASM_TOMBRASI"}, "OPERAZIONI_FINALI_ASM_TOMBRASI"},
    {{"PLOSEVANDA_GAS"}, "OPERAZIONI_FINALI_GRAVUNDO_PLOSEVANDA_GAS"},
    {{"XEV_2021"}, "OPERAZIONI_FINALI_XEV_2021"},
    {{"SLOM_CSV"}, "OPERAZIONI_FINALI_SLOM_CSV"},
    {{"CONSORZIO_FALBENO", "COMUNE_VORNALDO"}, "OPERAZIONI_FINALI_COMUNE_VORNALDO"},
    {{"VILLA_SAN_BORLEPPO"}, "OPERAZIONI_FINALI_VILLA_SAN_BORLEPPO"},
    {{"ALTRI_COMUNI"}, "OPERAZIONI_FINALI_ALTRICOMUNI"},
    {{"BIMLA ACQUE"}, "OPERAZIONI_FINALI_BIMLA_ACQUE"},
    {{"TESK_SOSTITUZIONI"}, "OPERAZIONI_FINALI_TESK_SOSTITUZIONI"},
    {{"KYV_SOSTITUZIONI"}, "OPERAZIONI_FINALI_KYV_SOSTITUZIONI"},
    {{"GORTEL", "SOLTU", "DOMBREVASI", "GUSAVO", "ZOX"}, "inline:GORTEL"},
};

// The entries whose rule depends on the reading or the contract as well as on the key.
void scelta(ContestoRegola &ctx, const QString &chiave)
{
    const QString tipo = ctx.appalto.fornitura_tipo;
    if (chiave == u"PRUL") {
        if (ctx.lettura.Valore(QStringLiteral("periodicita")) == u"S")
            return;
        EseguiBersaglio(ctx, QStringLiteral("OPERAZIONI_FINALI_PRUL"));
        EseguiBersaglio(ctx, QStringLiteral("OPERAZIONI_FINALI_PRUL_FELSORBI"));
    } else if (chiave == u"ILVO CAVURDIANO") {
        EseguiBersaglio(ctx, QStringLiteral("OPERAZIONI_FINALI_ILVO_CAVURDIANO"));
        if (!Fuzioni::Trim(ctx.lettura.Valore(QStringLiteral("lettura"))).isEmpty())
            EseguiBersaglio(ctx, QStringLiteral("crea_scheda_sostituzioni"));
        EseguiBersaglio(ctx, QStringLiteral("crea_scheda_esito_preavviso"));
    } else if (chiave == u"TUZMA_RETI" || chiave == u"TUZMA_RETI_2023") {
        EseguiBersaglio(ctx, tipo == u"Y" ? QStringLiteral("OPERAZIONI_FINALI_TUZMA_RETI_SOSTITUZIONI")
                                          : "OPERAZIONI_FINALI_" + chiave);
    } else if (chiave == u"JUX") {
        const QString fornitura = ctx.lettura.Valore(QStringLiteral("fornitura"));
        const QString periodicita = ctx.lettura.Valore(QStringLiteral("periodicita"));
        if (fornitura == u"A" && periodicita == u"M")
            EseguiBersaglio(ctx, QStringLiteral("OPERAZIONI_FINALI_JUX_609"));
        else if (fornitura == u"A" || periodicita != u"S")
            EseguiBersaglio(ctx, QStringLiteral("OPERAZIONI_FINALI_JUX"));
    }
}

void smista(int tabella, ContestoRegola &ctx)
{
    if (const VoceSmistamento *v = VocePerChiave(tabella, ctx.chiave()))
        EseguiBersaglio(ctx, v->bersaglio);
}

} // namespace

const std::vector<VoceSmistamento> &TabellaSmistamento(int tabella)
{
    return tabella == 2 ? tabella2 : tabella1;
}

const VoceSmistamento *VocePerChiave(int tabella, const QString &chiave)
{
    // Built once: the key's first entry in the order of testing.
    static const auto indice = [] {
        std::array<QHash<QString, const VoceSmistamento *>, 2> h;
        for (int t = 1; t <= 2; ++t)
            for (const VoceSmistamento &v : TabellaSmistamento(t))
                for (const QString &k : v.chiavi)
                    if (!h[size_t(t - 1)].contains(k))
                        h[size_t(t - 1)].insert(k, &v);
        return h;
    }();
    return indice[tabella == 2 ? 1 : 0].value(chiave, nullptr);
}

RegistroRegole &RegistroRegole::Istanza()
{
    static RegistroRegole registro = [] {
        RegistroRegole r;
        RegistraRegoleClienti(r);
        return r;
    }();
    return registro;
}

void RegistroRegole::Registra(const QString &bersaglio, Regola regola)
{
    regole_.insert(bersaglio, std::move(regola));
}

const Regola *RegistroRegole::Trova(const QString &bersaglio) const
{
    auto it = regole_.constFind(bersaglio);
    return it == regole_.constEnd() ? nullptr : &*it;
}

void EseguiBersaglio(ContestoRegola &ctx, const QString &bersaglio)
{
    if (bersaglio.startsWith(u"scelta:")) {
        scelta(ctx, bersaglio.mid(7));
        return;
    }
    const Regola *r = RegistroRegole::Istanza().Trova(bersaglio);
    if (!r)
        ctx.arresta(QStringLiteral("SPEDIZIONE LETTURE"),
                    "Il formato di uscita del cliente " + ctx.appalto.ente_nome + " (" + bersaglio +
                        ") non è disponibile in questa versione.\r\nLa spedizione viene interrotta: nessuna "
                        "lettura del file è stata segnata come spedita.");
    (*r)(ctx);
}

void OPERAZIONI_FINALI_RIGA_OUT(ContestoRegola &ctx)
{
    smista(1, ctx);
}

void OPERAZIONI_FINALI_RIGA_OUT_2(ContestoRegola &ctx)
{
    smista(2, ctx);
}

} // namespace esportazione
