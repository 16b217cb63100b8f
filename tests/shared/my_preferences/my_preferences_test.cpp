/*
 * Exercises typed preference keys kept in one JSON file inside a temporary folder. value() and
 * save() return futures, so the tests block on result() or waitForFinished(), which also rethrow a
 * failure as PreferenciasException. A key reads the store once and then answers from memory; a
 * save updates that memory and rewrites the file with the other entries kept. Calling abrir()
 * again stands for a restart, since the new store shares nothing with the old one but the file.
 */
#include "domain/impressao.h"
#include "shared/my_preferences/my_preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vallora {
namespace {

class MyPreferencesTest : public ::testing::Test {
protected:
    // Each test gets its own fixture and so its own empty folder, deleted with it.
    QTemporaryDir pasta;

    QString arquivo() const { return pasta.filePath(QStringLiteral("preferencias.json")); }

    // ASSERT_TRUE here returns from this helper only; the calling test goes on. The file is
    // flushed and closed when f goes out of scope.
    void gravarArquivo(const QByteArray& conteudo) {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // A file that cannot be opened gives the same empty bytes as an empty one.
    QByteArray lerArquivo() {
        QFile f(arquivo());
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return f.readAll();
    }

    // A fresh process: a new store and a new set of keys over the same folder.
    std::unique_ptr<MyPreferences> abrir() {
        return std::make_unique<MyPreferences>(std::make_shared<ArmazemPreferencias>(pasta.path()));
    }
};

// lerTodas fills this by position. Several fields share qint64, so swapping two would still
// compile; keep both orders alike.
struct Padroes {
    std::optional<QString> userId;
    qint64 alerta;
    qint64 turno;
    bool mensalidades;
    std::optional<QString> nivel;
    qint64 semAte;
    qint64 intersticial;
};

// result() blocks until each future ends and throws if the read failed.
Padroes lerTodas(MyPreferences& p) {
    return {p.userId.value().result(),
            p.alertaPermanenciaHoras.value().result(),
            p.lembreteTurnoHoras.value().result(),
            p.lembreteMensalidades.value().result(),
            p.nivelAnimacao.value().result(),
            p.anunciosSemAte.value().result(),
            p.anunciosUltimoIntersticial.value().result()};
}

void esperarPadroes(const Padroes& v) {
    EXPECT_EQ(v.userId, std::nullopt);
    EXPECT_EQ(v.alerta, 0);
    EXPECT_EQ(v.turno, 0);
    EXPECT_FALSE(v.mensalidades);
    EXPECT_EQ(v.nivel, std::nullopt);
    EXPECT_EQ(v.semAte, 0);
    EXPECT_EQ(v.intersticial, 0);
}

TEST_F(MyPreferencesTest, KeysAreDeclaredOnceWithTheirNames) {
    auto p = abrir();
    // These names are what the file holds, so renaming one would orphan the values already saved.
    EXPECT_EQ(p->userId.key(), "userId");
    EXPECT_EQ(p->alertaPermanenciaHoras.key(), "alertaPermanenciaHoras");
    EXPECT_EQ(p->lembreteTurnoHoras.key(), "lembreteTurnoHoras");
    EXPECT_EQ(p->lembreteMensalidades.key(), "lembreteMensalidades");
    EXPECT_EQ(p->nivelAnimacao.key(), "nivelAnimacao");
    EXPECT_EQ(p->ultimaPastaArquivos.key(), "ultimaPastaArquivos");
    EXPECT_EQ(p->anunciosSemAte.key(), "anunciosSemAte");
    EXPECT_EQ(p->anunciosUltimoIntersticial.key(), "anunciosUltimoIntersticial");
    EXPECT_FALSE(p->userId.carregado());
}

TEST_F(MyPreferencesTest, EmptyStoreGivesTheDefaultsAndWritesNothing) {
    auto p = abrir();
    esperarPadroes(lerTodas(*p));
    EXPECT_FALSE(QFile::exists(arquivo()));
}

// A value of another type than the key's reads as missing and stays as it is.
TEST_F(MyPreferencesTest, StoredValueOfAnotherTypeReadsAsTheDefault) {
    // Nothing is converted: the text "3" is not 3, 2.5 is not rounded and 1 is not true.
    // 18446744073709551615 is one less than 2 to the 64th and does not fit qint64, whose largest
    // value is 9223372036854775807.
    const QByteArray conteudo = R"({
  "userId": 42,
  "alertaPermanenciaHoras": "3",
  "lembreteTurnoHoras": 2.5,
  "lembreteMensalidades": 1,
  "nivelAnimacao": true,
  "anunciosSemAte": 18446744073709551615,
  "anunciosUltimoIntersticial": null
})";
    gravarArquivo(conteudo);
    auto p = abrir();
    esperarPadroes(lerTodas(*p));
    EXPECT_EQ(lerArquivo(), conteudo);
}

TEST_F(MyPreferencesTest, StoredValuesOfTheRightTypeAreRead) {
    gravarArquivo(R"({"userId": "019400aa-0000-7000-8000-000000000001",
        "alertaPermanenciaHoras": 3, "lembreteTurnoHoras": -2,
        "lembreteMensalidades": true, "nivelAnimacao": "reduzido",
        "anunciosSemAte": 1735700000000})");
    auto p = abrir();
    const auto v = lerTodas(*p);
    EXPECT_EQ(v.userId, QStringLiteral("019400aa-0000-7000-8000-000000000001"));
    EXPECT_EQ(v.alerta, 3);
    EXPECT_EQ(v.turno, -2);
    EXPECT_TRUE(v.mensalidades);
    EXPECT_EQ(v.nivel, QStringLiteral("reduzido"));
    // Needs 64 bits: the largest signed 32-bit value is 2147483647.
    EXPECT_EQ(v.semAte, 1735700000000);
    EXPECT_EQ(v.intersticial, 0);
}

TEST_F(MyPreferencesTest, SavedValueIsServedFromMemoryAndKeptAcrossRestarts) {
    {
        auto p = abrir();
        // The wait matters: the file is copied next and has to be complete by then.
        p->lembreteTurnoHoras.save(5).waitForFinished();
        EXPECT_TRUE(p->lembreteTurnoHoras.carregado());
        // The store is not read again: even a removed file does not matter.
        ASSERT_TRUE(QFile::copy(arquivo(), arquivo() + ".copia"));
        ASSERT_TRUE(QFile::remove(arquivo()));
        EXPECT_EQ(p->lembreteTurnoHoras.value().result(), 5);
        ASSERT_TRUE(QFile::rename(arquivo() + ".copia", arquivo()));
    }
    auto depois = abrir();
    EXPECT_EQ(depois->lembreteTurnoHoras.value().result(), 5);
}

TEST_F(MyPreferencesTest, ChangeByAnotherProgramIsSeenOnlyAfterRestart) {
    auto p = abrir();
    // This first read caches the default too, so the missing key is not looked up again and the 7
    // written below goes unnoticed.
    EXPECT_EQ(p->alertaPermanenciaHoras.value().result(), 0);
    gravarArquivo(R"({"alertaPermanenciaHoras": 7})");
    EXPECT_EQ(p->alertaPermanenciaHoras.value().result(), 0);
    EXPECT_EQ(abrir()->alertaPermanenciaHoras.value().result(), 7);
}

TEST_F(MyPreferencesTest, SaveKeepsTheOtherKeysWithTheirTypes) {
    // deOutraVersao is not a key these tests know; it survives only if a save carries over the
    // entries it does not touch.
    gravarArquivo(R"({"deOutraVersao": [1, 2], "lembreteMensalidades": true})");
    auto p = abrir();
    p->userId.save(QStringLiteral("usuário-1")).waitForFinished();
    p->alertaPermanenciaHoras.save(12).waitForFinished();

    const auto json = nlohmann::ordered_json::parse(lerArquivo().toStdString());
    EXPECT_EQ(json["deOutraVersao"], nlohmann::ordered_json::parse("[1,2]"));
    EXPECT_EQ(json["lembreteMensalidades"], true);
    EXPECT_TRUE(json["userId"].is_string());
    EXPECT_TRUE(json["alertaPermanenciaHoras"].is_number_integer());

    auto depois = abrir();
    EXPECT_EQ(depois->userId.value().result(), QStringLiteral("usuário-1"));
    EXPECT_EQ(depois->alertaPermanenciaHoras.value().result(), 12);
    EXPECT_TRUE(depois->lembreteMensalidades.value().result());
    // The file is replaced whole: no temporary file is left beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"preferencias.json"});
}

TEST_F(MyPreferencesTest, SavingNoneFailsAfterTheCacheWasSet) {
    auto p = abrir();
    p->nivelAnimacao.save(QStringLiteral("completo")).waitForFinished();
    auto futuro = p->nivelAnimacao.save(std::nullopt);
    try {
        futuro.waitForFinished();
        FAIL() << "saving none should fail";
    } catch (const PreferenciasException& e) {
        EXPECT_EQ(e.mensagem(), "Unsupported type: std::optional<QString>");
    }
    // Memory and file now disagree: this store answers none, while the file still holds
    // "completo", which a restart brings back.
    EXPECT_EQ(p->nivelAnimacao.value().result(), std::nullopt);
    EXPECT_EQ(abrir()->nivelAnimacao.value().result(), QStringLiteral("completo"));
    // The empty text is a text and is stored as such.
    p->nivelAnimacao.save(QString()).waitForFinished();
    EXPECT_EQ(abrir()->nivelAnimacao.value().result(), QString());
}

TEST_F(MyPreferencesTest, FileThatIsNotAJsonObjectIsAnEmptyStoreUntilTheNextSave) {
    // A cut-off object, an array, a bare text and an empty file: the first and last do not parse,
    // the other two are valid JSON of the wrong shape.
    for (const QByteArray& conteudo : {QByteArray("{\"userId\": \"a\""), QByteArray("[1,2,3]"),
                                       QByteArray("\"texto\""), QByteArray()}) {
        SCOPED_TRACE(conteudo.toStdString());
        gravarArquivo(conteudo);
        auto p = abrir();
        EXPECT_EQ(p->userId.value().result(), std::nullopt);
        // Reading leaves the unusable content in place; the save below is what replaces it.
        EXPECT_EQ(lerArquivo(), conteudo);
        p->lembreteMensalidades.save(true).waitForFinished();
        EXPECT_TRUE(abrir()->lembreteMensalidades.value().result());
        QFile::remove(arquivo());
    }
}

TEST_F(MyPreferencesTest, UnreadableStoreFailsTheReadAndIsTriedAgain) {
    // A folder where the file should be cannot be read as a file.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("preferencias.json")));
    auto p = abrir();
    EXPECT_THROW(p->alertaPermanenciaHoras.value().waitForFinished(), PreferenciasException);
    // A failed read is not cached as the default, so the key stays unloaded and the next value()
    // goes back to the store.
    EXPECT_FALSE(p->alertaPermanenciaHoras.carregado());
    EXPECT_THROW(p->alertaPermanenciaHoras.save(2).waitForFinished(), PreferenciasException);

    ASSERT_TRUE(QDir(pasta.path()).rmdir(QStringLiteral("preferencias.json")));
    gravarArquivo(R"({"alertaPermanenciaHoras": 4})");
    // The answer is 4 and not 2, so the save that failed on the unreadable store left nothing in
    // memory, unlike a save that fails while writing.
    EXPECT_EQ(p->alertaPermanenciaHoras.value().result(), 4);
}

TEST_F(MyPreferencesTest, FailedWriteReachesTheCallerAndKeepsTheValueInMemory) {
    // The store's folder cannot be created: a file stands in its way.
    const QString bloqueio = pasta.filePath(QStringLiteral("bloqueio"));
    {
        QFile f(bloqueio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The folder would have to sit below a regular file, so creating it fails whatever the user's
    // permissions.
    MyPreferences p(std::make_shared<ArmazemPreferencias>(bloqueio + "/prefs"));
    EXPECT_THROW(p.lembreteTurnoHoras.save(3).waitForFinished(), PreferenciasException);
    // Memory keeps the 3 although it reached no file, so it would be gone after a restart.
    EXPECT_EQ(p.lembreteTurnoHoras.value().result(), 3);
    // The store did not take the value it could not write.
    EXPECT_EQ(p.armazem()->lerInteiro(QStringLiteral("lembreteTurnoHoras")), std::nullopt);
}

// ctest runs each case in a process of its own, so the shared instance is
// fresh here.
TEST_F(MyPreferencesTest, SharedInstanceIsCreatedOnceInTheChosenFolder) {
    // Has to come before the first instancia(), which creates the shared object over the chosen
    // folder.
    MyPreferences::usarPasta(pasta.path());
    MyPreferences& a = MyPreferences::instancia();
    EXPECT_EQ(&a, &MyPreferences::instancia());
    EXPECT_EQ(a.armazem()->pasta(), pasta.path());
    a.lembreteMensalidades.save(true).waitForFinished();
    // abrir() builds a separate store, so true was read from the file and not from the memory of
    // a.
    EXPECT_TRUE(abrir()->lembreteMensalidades.value().result());
}

} // namespace
} // namespace vallora
