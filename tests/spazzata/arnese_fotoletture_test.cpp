// The sweep's judge over the photo-readings site's schema: a row a failed run left there is work
// that stands, as one left in the program's own databases is; a closing that says nothing was written
// over it leaves the operator misled: neither. Beside files each shipped or not, a row there that is
// neither as at the start nor as the clean run left it is neither, however the closing names them.
// fette: 1

#include "shared/files/Fuzioni_File.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "support/Spazzata.h"

#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

// A run with rows of the site's test table and of the photo-readings schema.
class ConFotoletture : public zt::spazzata::Corsa {
public:
    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), "create table prova_righe (id int unsigned not null primary key)");
        fotoletture_ = a.nomeFotoletture();
    }

protected:
    // A row of the photo-readings schema's table.
    bool scriviFotoletture(int n) const
    {
        return MySql::EseguiQuery(
            1, "insert into `" + fotoletture_ +
                   QString("`.`letture_acque bergamo` (progressivo, sequenza) values (%1, %1)").arg(n));
    }

private:
    QString fotoletture_;
};

// The judge's figures of `corsa` over a fresh start.
zt::spazzata::Esame esamina(zt::spazzata::Corsa &corsa)
{
    Ambiente a;
    EXPECT_TRUE(a.ok()) << a.errore().toStdString();
    if (!a.ok())
        return {};
    const zt::spazzata::Esame e = zt::spazzata::Esamina(corsa, a);
    EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join("\n").toStdString();
    return e;
}

// Two rows, one in the photo-readings schema and one in the site's, each a statement of its own.
class DueSchemi : public ConFotoletture {
public:
    QString nome() const override { return QStringLiteral("arnese_due_schemi"); }
    void esegui(Ambiente &) override
    {
        main_prg::CorsaUnMessaggio corsa;
        if (!scriviFotoletture(1) || !MySql::EseguiQuery(1, "insert into prova_righe values (1)")) {
            corsa.Concludi("#", "Prova", "Nessuna riga scritta");
            return;
        }
        corsa.Concludi("", "Prova", "Righe scritte con successo");
    }
};

TEST(ArneseFotoletture, UnaRigaLasciataNelloSchemaDelleFotoEUnLavoroFatto)
{
    DueSchemi corsa;
    const zt::spazzata::Esame e = esamina(corsa);
    // The first statement failed leaves nothing; the second leaves the photo schema's row.
    EXPECT_GE(e.istruzioni.n, 2);
    EXPECT_EQ(e.istruzioni.ne, 1) << e.ne.join("\n").toStdString();
    ASSERT_EQ(e.ne.size(), 1);
    EXPECT_TRUE(e.ne[0].contains("prova_righe")) << e.ne[0].toStdString();
}

// Two files, each shipped with its row; stopped, the run leaves a note in the photo schema that the
// clean run never writes.
class DueFileConNota : public ConFotoletture {
public:
    QString nome() const override { return QStringLiteral("arnese_due_file_con_nota"); }
    bool chiusuraConErrori() const override { return true; }
    bool fileConIDati() const override { return true; }
    void esegui(Ambiente &a) override
    {
        main_prg::CorsaUnMessaggio corsa;
        QStringList spediti;
        for (const auto &[file, id] : {std::pair{"primo.txt", 1}, std::pair{"secondo.txt", 2}}) {
            corsa.Passo(file);
            QSaveFile f(a.cartella() + '/' + file);
            if (!f.open(QIODevice::WriteOnly) || f.write("righe\r\n") != 7 || !Fuzioni::ConfermaSalvataggio(f))
                break;
            if (!MySql::InTransazione(1, [id] {
                    return MySql::EseguiQuery(1, QString("insert into prova_righe values (%1)").arg(id));
                })) {
                QFile::remove(a.cartella() + '/' + file);
                break;
            }
            spediti << file;
        }
        if (spediti.size() == 2) {
            corsa.Concludi("", "Prova", "Fatto");
            return;
        }
        (void)scriviFotoletture(9);
        corsa.Concludi("#", "Prova",
                       "Spedizione interrotta. I file spediti prima restano validi: " + spediti.join(", "));
    }
};

TEST(ArneseFotoletture, UnaRigaDiNessunoDeiDueGiriAccantoAiFileNonEDetta)
{
    DueFileConNota corsa;
    const zt::spazzata::Esame e = esamina(corsa);
    EXPECT_GT(e.scritture.ne, 0) << e.ne.join("\n").toStdString();
    EXPECT_EQ(e.scritture.dettiConErrori, 0) << "the first file shipped beside the note";
    EXPECT_EQ(e.istruzioni.dettiConErrori, 0) << e.ne.join("\n").toStdString();
}

} // namespace
