#pragma once
// One registration function per rule file of rules/.

namespace esportazione {
class RegistroRegole;
namespace regole {

void RegistraKYV(RegistroRegole &registro);
void RegistraVARMELOCCA(RegistroRegole &registro);
void RegistraBOVINTA_GLUSO_ACQUE(RegistroRegole &registro);
void RegistraBOLVIN(RegistroRegole &registro);
void RegistraJYZ_GAS_JUZ_EXCEL(RegistroRegole &registro);
void RegistraPOLVEK(RegistroRegole &registro);
void RegistraDUSMAROBA_KUVO(RegistroRegole &registro);
void RegistraGORTEL(RegistroRegole &registro);
void RegistraGURLOP_MIRBO(RegistroRegole &registro);
void RegistraVORGAMELLISTUNE_BRISVATO(RegistroRegole &registro);
void RegistraTIBO(RegistroRegole &registro);
void RegistraNORB(RegistroRegole &registro);
void RegistraGRUVO_SVILUPPO_JOV(RegistroRegole &registro);
void RegistraGAMBRUZI_ILVO_VASTRONE_BRISVATO(RegistroRegole &registro);
void RegistraDRASSEL_QEJ_7OKUR_CSV(RegistroRegole &registro);
void RegistraZERERIDOROV_BRUK(RegistroRegole &registro);
void RegistraFULMAK_ACQUE_DROL(RegistroRegole &registro);
void RegistraILVO_KROLI_TIGLEMO(RegistroRegole &registro);
void RegistraTUMBRA_SCARVELO_TESK(RegistroRegole &registro);
void RegistraDULM_LOPU(RegistroRegole &registro);
void RegistraVOLPU_BRUV(RegistroRegole &registro);
void RegistraTULB_ORU_DORSEDO(RegistroRegole &registro);
void RegistraPRUL_COLLINE_PIMBERA(RegistroRegole &registro);
void RegistraSORMELVINATA_TRESK(RegistroRegole &registro);
void RegistraDORBANEX_DOLSAVO_GALZO_ACQUE_LETTURE(RegistroRegole &registro);
void RegistraTROBIGA_FENVOL_PULTENA_PULMO(RegistroRegole &registro);
void RegistraPALBRUZIO_IVU_MIRBO_DERUB_GLUMO_U7U_7OKUR(RegistroRegole &registro);
void RegistraFELSORBI(RegistroRegole &registro);
void RegistraCUVREL_BORLEPPO_VORNALDO_SLOM_PLOSEVANDA_TOMBRASI(RegistroRegole &registro);
void RegistraWEJ_TUZMA_XEV_DELSUR_VENDRUSA_MIRBO2019_FERD(RegistroRegole &registro);
void RegistraSOMBREL_LIMBRASOTO_GURLOP2016_SINISTRA_ZOLP(RegistroRegole &registro);
void RegistraOBLUNDA(RegistroRegole &registro);
void RegistraNORB2017(RegistroRegole &registro);
void RegistraMELVOTANA_TELBU_SULVANO_JIV_DRULA_PLIMBO(RegistroRegole &registro);
void RegistraPELGASTRA_MELBUR_VEMBO2021_CAVURDIANO_VOBYNEW(RegistroRegole &registro);
void RegistraBOVINTA_ENERGIA(RegistroRegole &registro);
void RegistraCUVELSTO2000(RegistroRegole &registro);
void RegistraBIRGANO_VARMELOCCA2019_TAMBLO_PUMI_YOZ_ATO5(RegistroRegole &registro);
void RegistraFRUM(RegistroRegole &registro);
void RegistraFRUSMALTE_KINU_MORZ_TUZMA2023_TESK2023(RegistroRegole &registro);
void RegistraTESK2019_VEMBO_TUZMA_KYV_SAP(RegistroRegole &registro);
void RegistraDULM_NEW_2022_2023(RegistroRegole &registro);
void RegistraGAMBRUZI2020_XEV2021(RegistroRegole &registro);
void RegistraGULMEO_GRAN_BROLT(RegistroRegole &registro);
void RegistraJYZ2022_HULM_ALTRICOMUNI_FRASPEL(RegistroRegole &registro);
void RegistraPRUV(RegistroRegole &registro);
void RegistraPRUV_CENS_UT(RegistroRegole &registro);
void RegistraLOPU2014_LOPU2018(RegistroRegole &registro);
void RegistraVOBY(RegistroRegole &registro);
void RegistraJUX(RegistroRegole &registro);
void RegistraTESK_SOSTITUZIONI(RegistroRegole &registro);

} // namespace regole
} // namespace esportazione
