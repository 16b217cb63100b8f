/*
 * Pins the backup format byte for byte against stored vectors and against a Python reader run as
 * another process. A package joins the data with its hash, and an envelope then carries the
 * encrypted package beside a header readable without the password; opening undoes both layers.
 * Most refusal cases change one thing in a good vector, so that each refusal has a single cause,
 * and compare the message to tell damage, a wrong version and failed authentication apart. The
 * last tests cover the header as shown on screen and the file name, both in local time.
 */
#include "domain/exceptions/regra_negocio_exception.h"
#include "esperar_futuro.h"
#include "shared/backup/cabecalho_backup.h"
#include "shared/backup/cifra_backup.h"
#include "shared/cripto/cripto.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/backup/nome_arquivo_backup.h"
#include "shared/backup/pacote_dados.h"
#include "vetores.h"

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::vetorHex;
using teste::vetorTexto;
namespace m = mensagens_backup;

// Keeps the members in the order of the text, which the byte comparisons depend on. Malformed text
// throws.
JsonOrdenado json(const QByteArray& b) {
    return JsonOrdenado::parse(b.constBegin(), b.constEnd());
}
// Writes compact JSON, without spaces or line breaks, as the vectors are compared byte for byte.
QByteArray bytes(const JsonOrdenado& j) {
    return QByteArray::fromStdString(j.dump());
}

// The message of the RegraNegocioException that `f` throws, or a marker.
template <typename F> QString mensagemDe(F&& f) {
    // The handlers are tried in order, so the business exception has to come before the general
    // one or its message could end up inside a marker.
    try {
        f();
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QStringLiteral("<outra falha: %1>").arg(QString::fromUtf8(e.what()));
    }
    // Reached only when the call did not throw. Tests that expect a refusal then fail on the
    // comparison, and tests that expect success compare with this marker.
    return QStringLiteral("<sem falha>");
}

QString msg(const char16_t* m) {
    return QString::fromUtf16(m);
}

// ---- data package -------------------------------------------------------

TEST(PacoteDados, EmpacotaOsMesmosBytesQueOPython) {
    const JsonOrdenado dados = json(vetorTexto("dados"));
    // Parsing and writing again must give back the same bytes, number notation and member order
    // included, because the hash is taken over this text.
    EXPECT_EQ(pacote_dados::texto(dados), vetorTexto("dados"));
    EXPECT_EQ(pacote_dados::hashDe(dados), QString::fromLatin1(vetorTexto("hashDados")));
    EXPECT_EQ(pacote_dados::empacotar(dados), vetorTexto("pacote"));
    // Spells out the layout: the hash comes first and then the data, with nothing else around
    // them.
    EXPECT_EQ(
        pacote_dados::empacotar(dados),
        bytes(JsonOrdenado{{"hash", vetorTexto("hashDados").toStdString()}, {"dados", dados}}));
}

TEST(PacoteDados, AbreEDevolveOHashRecebido) {
    const auto aberto = pacote_dados::abrir(vetorTexto("pacote"));
    EXPECT_EQ(aberto.hash, QString::fromLatin1(vetorTexto("hashDados")));
    EXPECT_EQ(pacote_dados::texto(aberto.dados), vetorTexto("dados"));
    // A real keeps its notation, an integer stays an integer.
    EXPECT_TRUE(aberto.dados["estacionamentos"][0]["valorHora"].is_number_float());
    // If a number changed type on reading, it would be written differently and the hash over the
    // rewritten text would no longer match.
    EXPECT_TRUE(aberto.dados["estacionamentos"][0]["vagas"].is_number_integer());
}

TEST(PacoteDados, RecusaPacotesCorrompidosOuAlterados) {
    const QByteArray pacote = vetorTexto("pacote");
    const QByteArray hash = vetorTexto("hashDados");
    auto trocar = [&](const char* de, const char* para) {
        QByteArray b = pacote;
        // Without this check a text missing from the vector would leave the package intact, and
        // the case would be testing a good package.
        EXPECT_TRUE(b.contains(de)) << de;
        return b.replace(de, para);
    };
    // Whatever step refuses the package, the message is the same. The hash is compared exactly, so
    // the same digits in upper case fail. Turning 60.0 into 60 keeps the value but changes the
    // text that is hashed, so it fails as well.
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"vazio", {}},
        {"UTF-8 inválido", QByteArray("{\"hash\":\"\xff\",\"dados\":{}}")},
        {"não é JSON", "hash=abc"},
        {"uma lista", "[]"},
        {"sem dados", "{\"hash\":\"" + hash + "\"}"},
        {"dados não é objeto", "{\"hash\":\"" + hash + "\",\"dados\":[]}"},
        {"sem hash", "{\"dados\":{}}"},
        {"hash não é texto", "{\"hash\":1,\"dados\":{}}"},
        {"hash em maiúsculas", trocar(hash.constData(), hash.toUpper().constData())},
        {"um valor alterado", trocar("\"vagas\":12", "\"vagas\":13")},
        {"real virou inteiro", trocar("60.0", "60")},
        {"truncado", pacote.left(pacote.size() - 1)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mensagemDe([&] { pacote_dados::abrir(c.bytes); }), msg(m::conteudoCorrompido))
            << c.nome;
    }
}

TEST(PacoteDados, OHashValeSobreOTextoReescritoPeloSerializador) {
    // The receiver hashes "dados" as it writes it again: spacing, escapes
    // and other spellings of the same value do not change it.
    QByteArray b = vetorTexto("pacote");
    b.replace("\"vagas\":12", "\"vagas\" : 12")
        .replace("60.0", "60.00")
        .replace("São João\"", "S\\u00e3o Jo\\u00e3o\"");
    // Makes sure that the replacements found something to replace; otherwise the test would pass
    // on the untouched package.
    ASSERT_NE(b, vetorTexto("pacote"));
    EXPECT_EQ(pacote_dados::texto(pacote_dados::abrir(b).dados), vetorTexto("dados"));
}

// ---- backup file ----------------------------------------------------------

class ArquivoBackup : public ::testing::Test {
protected:
    // The header, package, password, salt and nonce here are the inputs that must produce
    // arquivo1000 with 1000 iterations, so they have to change together with the vectors.
    const JsonOrdenado cabecalho = json(vetorTexto("cabecalho"));
    const QByteArray pacote = vetorTexto("pacote");
    const QString senha = QString::fromStdString(teste::vetores().at("senha"));
    const QByteArray sal = vetorHex("sal");
    const QByteArray nonce = vetorHex("nonce");
    const QByteArray arquivo1000 = vetorTexto("arquivo1000");

    QString decifrar(const QByteArray& arquivo, const QString& s) {
        // Gives the refusal's message, or the no-failure marker when the file opens.
        return mensagemDe([&] { CifraBackup::decifrarAgora(arquivo, s); });
    }
    QString decifrar(const QByteArray& arquivo) { return decifrar(arquivo, senha); }
    // The vector with one member of its envelope changed.
    QByteArray alterado(const std::function<void(JsonOrdenado&)>& mudar) {
        // Parses the vector afresh on each call, so changes do not pile up from one case to the
        // next.
        JsonOrdenado j = json(arquivo1000);
        mudar(j);
        return bytes(j);
    }
};

TEST_F(ArquivoBackup, MontaOsMesmosBytesQueOPython) {
    // With the salt and nonce given, the output depends on the arguments alone, which is what
    // makes a byte comparison possible.
    EXPECT_EQ(CifraBackup::montar(cabecalho, pacote, senha, sal, nonce, 1000), arquivo1000);
    EXPECT_EQ(CifraBackup::montar(cabecalho, pacote, senha, sal, nonce, 150000),
              vetorTexto("arquivo150000"));
}

TEST_F(ArquivoBackup, AbreOArquivoEscritoPeloPython) {
    const auto d = CifraBackup::decifrarAgora(vetorTexto("arquivo150000"), senha);
    EXPECT_EQ(d.dados, pacote);
    EXPECT_EQ(bytes(d.cabecalho), vetorTexto("cabecalho"));
    // The header is read from the envelope without a password, and must be the same one that full
    // decryption returns.
    EXPECT_EQ(bytes(CifraBackup::lerCabecalho(arquivo1000)), vetorTexto("cabecalho"));
}

TEST_F(ArquivoBackup, OPythonAbreOArquivoQueEscrevemos) {
    // No salt or nonce is passed here, so the result differs on each run and cannot be compared
    // with a vector; another reader has to open it.
    const QByteArray arquivo = teste::esperar(CifraBackup::cifrar(cabecalho, pacote, senha));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile f(pasta.filePath("copia.estbk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
    // Closing flushes the buffered bytes, which the other process must find in the file.
    f.close();

    QProcess python;
    python.start("python3", {teste::caminhoDados("ler_backup.py"), f.fileName(), senha});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The script reports what it read as JSON on its standard output, which is parsed to compare
    // the header, the hash and the iteration count.
    const JsonOrdenado lido = json(python.readAllStandardOutput());
    EXPECT_EQ(lido.at("cabecalho"), cabecalho);
    EXPECT_EQ(lido.at("hash").get<std::string>(), vetorTexto("hashDados").toStdString());
    EXPECT_EQ(lido.at("iteracoes").get<int>(), 150000);

    // The process object can be started again because the first run has finished. A wrong password
    // must end with exit code 1, which also shows that the script does check it.
    python.start("python3", {teste::caminhoDados("ler_backup.py"), f.fileName(), "outra senha"});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 1);
}

TEST_F(ArquivoBackup, DuasExportacoesDiferemEAmbasAbrem) {
    // Both encryptions are started before either is awaited, so they may overlap in time and must
    // still not share a salt or nonce.
    auto a = CifraBackup::cifrar(cabecalho, pacote, senha);
    auto b = CifraBackup::cifrar(cabecalho, pacote, senha);
    const QByteArray x = teste::esperar(a);
    const QByteArray y = teste::esperar(b);
    EXPECT_NE(x, y);
    // The files would already differ if just one of the two had changed, so the salt and the nonce
    // are compared separately.
    EXPECT_NE(json(x)["kdf"]["sal"], json(y)["kdf"]["sal"]);
    EXPECT_NE(json(x)["cifra"]["nonce"], json(y)["cifra"]["nonce"]);
    EXPECT_EQ(teste::esperar(CifraBackup::decifrar(x, senha)).dados, pacote);
    EXPECT_EQ(teste::esperar(CifraBackup::decifrar(y, senha)).dados, pacote);
}

TEST_F(ArquivoBackup, AFalhaDoTrabalhadorChegaComOSeuTipo) {
    auto f = CifraBackup::decifrar(arquivo1000, QStringLiteral("errada"));
    teste::esperarTerminar(f);
    try {
        // Waiting rethrows the exception stored by the worker. The handler below matches only if
        // the exception kept its own type on the way between threads.
        f.waitForFinished();
        FAIL() << "devia falhar";
    } catch (const RegraNegocioException& e) {
        EXPECT_EQ(e.mensagem(), msg(m::senhaIncorreta));
    }
}

TEST_F(ArquivoBackup, ErrosDoEnvelopeNaOrdemDaTabela) {
    // The length is given because the bytes include zeros: 8 of signature, 4 of chunk length and 4
    // of chunk name make 16.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // The format is looked at before the version, and its name must match in full, so one with an
    // extra character is refused. The version must be the integer 1: the text "1" and the real 1.0
    // count as unsupported versions, not as a damaged file.
    const struct {
        const char* nome;
        QByteArray bytes;
        const char16_t* esperado;
    } casos[] = {
        {"uma imagem PNG", png, m::naoEhBackup},
        {"JSON que não é objeto", "[1,2]", m::naoEhBackup},
        {"sem formato", alterado([](auto& j) { j.erase("formato"); }), m::naoEhBackup},
        {"outro formato", alterado([](auto& j) { j["formato"] = "estacionamento-backup2"; }),
         m::naoEhBackup},
        {"versão 2", alterado([](auto& j) { j["versao"] = 2; }), m::versaoNaoSuportada},
        {"versão em texto", alterado([](auto& j) { j["versao"] = "1"; }), m::versaoNaoSuportada},
        {"versão real", alterado([](auto& j) { j["versao"] = 1.0; }), m::versaoNaoSuportada},
        {"sem versão", alterado([](auto& j) { j.erase("versao"); }), m::versaoNaoSuportada},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(decifrar(c.bytes), msg(c.esperado)) << c.nome;
        // Reading just the header must refuse with the same message as decrypting, so that both
        // ways in agree.
        EXPECT_EQ(mensagemDe([&] { CifraBackup::lerCabecalho(c.bytes); }), msg(c.esperado))
            << c.nome;
    }
}

TEST_F(ArquivoBackup, MembrosMalformadosSaoArquivoCorrompido) {
    // Gives valid Base64 for n bytes, so that in the cases using it the length is the one thing
    // wrong.
    auto b64 = [](int n) {
        return QByteArray(n, '\x05').toBase64().toStdString();
    };
    // The format and version stay good in these cases, so the checks get as far as the members.
    // The message must be the one for a damaged file and not the one for a wrong password, since
    // no password could open them.
    const struct {
        const char* nome;
        std::function<void(JsonOrdenado&)> mudar;
    } casos[] = {
        {"sem cabeçalho",
         [](auto& j) {
             j.erase("cabecalho");
         }},
        {"cabeçalho em texto",
         [](auto& j) {
             j["cabecalho"] = "x";
         }},
        {"sem kdf",
         [](auto& j) {
             j.erase("kdf");
         }},
        {"sem cifra",
         [](auto& j) {
             j.erase("cifra");
         }},
        {"iterações 999",
         [](auto& j) {
             // One below the lowest accepted count; the vector itself uses 1000.
             j["kdf"]["iteracoes"] = 999;
         }},
        {"iterações 5000001",
         [](auto& j) {
             j["kdf"]["iteracoes"] = 5000001;
         }},
        {"iterações negativas",
         [](auto& j) {
             j["kdf"]["iteracoes"] = -150000;
         }},
        {"iterações enormes",
         [](auto& j) {
             // The largest unsigned 64-bit value, which would turn into -1 if forced into a signed
             // integer. It has to be refused like any other count out of range.
             j["kdf"]["iteracoes"] = 18446744073709551615ull;
         }},
        {"iterações em texto",
         [](auto& j) {
             j["kdf"]["iteracoes"] = "150000";
         }},
        {"iterações reais",
         [](auto& j) {
             // Equal in value to the vector's own count, so it is refused for its type alone.
             j["kdf"]["iteracoes"] = 1000.0;
         }},
        {"sem sal",
         [](auto& j) {
             j["kdf"].erase("sal");
         }},
        {"sal fora do Base64",
         [](auto& j) {
             j["kdf"]["sal"] = "@@@@";
         }},
        {"nonce de 8 bytes",
         [&](auto& j) {
             j["cifra"]["nonce"] = b64(8);
         }},
        {"nonce de 16 bytes",
         [&](auto& j) {
             j["cifra"]["nonce"] = b64(16);
         }},
        {"tag de 12 bytes",
         [&](auto& j) {
             // Together with the 17-byte case below, this shows that neither a shortened tag nor
             // one with an extra byte is accepted.
             j["cifra"]["mac"] = b64(12);
         }},
        {"tag de 17 bytes",
         [&](auto& j) {
             j["cifra"]["mac"] = b64(17);
         }},
        {"dados ausentes",
         [](auto& j) {
             j["cifra"].erase("dados");
         }},
        {"dados em número",
         [](auto& j) {
             j["cifra"]["dados"] = 7;
         }},
        {"dados fora do Base64",
         [](auto& j) {
             j["cifra"]["dados"] = "a*b";
         }},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(decifrar(alterado(c.mudar)), msg(m::arquivoCorrompido)) << c.nome;
    }
}

TEST_F(ArquivoBackup, QualquerByteAlteradoOuSenhaErradaFalhaAAutenticacao) {
    auto trocarB64 = [](const JsonOrdenado& v) {
        QByteArray b = QByteArray::fromBase64(QByteArray::fromStdString(v.get<std::string>()));
        // Flips the lowest bit of the middle byte. The length stays the same and the result is
        // valid Base64 again, so the checks on the envelope's shape pass and authentication has to
        // catch the change.
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
        return b.toBase64().toStdString();
    };
    // These changes leave the envelope well formed. They must all give the wrong password message,
    // because a failed authentication cannot tell an altered file from a wrong key. That the
    // header cases fail shows that the readable header is authenticated along with the data.
    const struct {
        const char* nome;
        std::function<void(JsonOrdenado&)> mudar;
    } casos[] = {
        {"nome no cabeçalho",
         [](auto& j) {
             j["cabecalho"]["estacionamentoNome"] = "Outro";
         }},
        {"um caractere do autor",
         [](auto& j) {
             j["cabecalho"]["autorNome"] = "Zá";
         }},
        {"membro a mais no cabeçalho",
         [](auto& j) {
             j["cabecalho"]["x"] = 1;
         }},
        {"ordem do cabeçalho",
         [](auto& j) {
             // Erasing a member and adding it again moves it to the end, so the order changes to
             // one with autorNome and estacionamentoId last. The value is copied first because
             // erasing destroys the original.
             auto nome = j["cabecalho"]["autorNome"];
             j["cabecalho"].erase("autorNome");
             j["cabecalho"]["autorNome"] = nome;
             j["cabecalho"].erase("estacionamentoId");
             j["cabecalho"]["estacionamentoId"] = "0190a1b2-0000-7000-8000-000000000001";
         }},
        {"sal",
         [&](auto& j) {
             // The salt goes into deriving the key, so a changed one acts like a wrong password.
             j["kdf"]["sal"] = trocarB64(j["kdf"]["sal"]);
         }},
        {"iterações",
         [](auto& j) {
             // Within the accepted range, so it passes the range check and leads to a different
             // key.
             j["kdf"]["iteracoes"] = 1001;
         }},
        {"nonce",
         [&](auto& j) {
             j["cifra"]["nonce"] = trocarB64(j["cifra"]["nonce"]);
         }},
        {"dados",
         [&](auto& j) {
             j["cifra"]["dados"] = trocarB64(j["cifra"]["dados"]);
         }},
        {"tag",
         [&](auto& j) {
             j["cifra"]["mac"] = trocarB64(j["cifra"]["mac"]);
         }},
        {"dados truncados",
         [](auto& j) {
             auto d = QByteArray::fromBase64(QByteArray::fromStdString(j["cifra"]["dados"]));
             // Encoded again after losing its last byte, so the text is still good Base64 and the
             // shorter data has to be caught by the tag.
             j["cifra"]["dados"] = d.chopped(1).toBase64().toStdString();
         }},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(decifrar(alterado(c.mudar)), msg(m::senhaIncorreta)) << c.nome;
    }
    EXPECT_EQ(decifrar(arquivo1000, QStringLiteral("senha-secreta-cao")), msg(m::senhaIncorreta));
    // An empty password gets the same answer as any wrong one, with no message of its own.
    EXPECT_EQ(decifrar(arquivo1000, QString()), msg(m::senhaIncorreta));
    // The reader ignores the two algorithm names.
    EXPECT_EQ(decifrar(alterado([](auto& j) {
                  // Since these changes raise no failure, the names are not covered by the
                  // authentication either, unlike the salt, the iterations and the header.
                  j["kdf"]["algoritmo"] = "scrypt";
                  j["cifra"]["algoritmo"] = "xchacha";
              })),
              QStringLiteral("<sem falha>"));
}

TEST_F(ArquivoBackup, IteracoesNosLimitesSaoAceitas) {
    // Both ends of the range are included, so a file written with exactly the lowest or the
    // highest count must open.
    for (int n : {CifraBackup::iteracoesMinimas, CifraBackup::iteracoesMaximas}) {
        const QByteArray a = CifraBackup::montar(cabecalho, pacote, senha, sal, nonce, n);
        EXPECT_EQ(CifraBackup::decifrarAgora(a, senha).dados, pacote) << n;
    }
}

TEST_F(ArquivoBackup, CabecalhoSemSenhaEFaltandoEhOutraFalha) {
    const JsonOrdenado lido = CifraBackup::lerCabecalho(arquivo1000);
    EXPECT_EQ(lido.at("estacionamentoNome").get<std::string>(), "Estacionamento São João");
    EXPECT_EQ(lido.at("autorNome").get<std::string>(), "Zé");
    const QByteArray semCabecalho = alterado([](auto& j) { j.erase("cabecalho"); });
    // Here the missing header is a plain runtime error, while decrypting the same envelope reports
    // a damaged file to the user.
    EXPECT_THROW(CifraBackup::lerCabecalho(semCabecalho), std::runtime_error);
    // The check above would also accept a class derived from runtime_error, so a second call makes
    // sure that what arrives is not the business exception.
    try {
        CifraBackup::lerCabecalho(semCabecalho);
    } catch (const RegraNegocioException&) {
        ADD_FAILURE() << "a falta do cabeçalho não é uma regra de negócio";
    } catch (...) {
    }
}

TEST(CabecalhoBackupVisivel, ComoAsTelasMostram) {
    // Sets the zone for the length of the test, so that the expected times do not depend on the
    // machine. São Paulo is three hours behind UTC on the date used.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const QString traco = QStringLiteral("—");
    // A time without an offset is taken as UTC, so 12:30 shows as 09:30, while 12:30 with -03:00
    // is already local and shows as 12:30. Seconds and fractions are dropped. A number is not
    // taken as a moment.
    const struct {
        const char* cabecalho;
        QString nome, momento, autor;
    } casos[] = {
        {R"({"estacionamentoNome":"Pátio","exportadoEm":"2026-01-05T12:30:00.000Z","autorNome":"Zé"})",
         QStringLiteral("Pátio"), QStringLiteral("05/01/2026 09:30"), QStringLiteral("Zé")},
        {R"({"exportadoEm":"2026-01-05T12:30:00.123456Z"})", traco,
         QStringLiteral("05/01/2026 09:30"), traco},
        {R"({"exportadoEm":"2026-01-05T12:30:00Z"})", traco, QStringLiteral("05/01/2026 09:30"),
         traco},
        {R"({"exportadoEm":"2026-01-05T12:30:00-03:00"})", traco,
         QStringLiteral("05/01/2026 12:30"), traco},
        {R"({"exportadoEm":"2026-01-05T12:30:00"})", traco, QStringLiteral("05/01/2026 09:30"),
         traco},
        {R"({"estacionamentoNome":7,"exportadoEm":"ontem","autorNome":null})", traco, traco, traco},
        {R"({"exportadoEm":1767616200000})", traco, traco, traco},
        {R"([])", traco, traco, traco},
    };
    for (const auto& c : casos) {
        // Must not throw on any of these: a missing member, one of the wrong type or even a list
        // in place of the object shows as a dash.
        const auto v = CabecalhoBackupVisivel::de(json(c.cabecalho));
        EXPECT_EQ(v.estacionamentoNome, c.nome) << c.cabecalho;
        EXPECT_EQ(v.exportadoEm, c.momento) << c.cabecalho;
        EXPECT_EQ(v.autorNome, c.autor) << c.cabecalho;
    }
}

// ---- file name ------------------------------------------------------------

TEST(NomeArquivoBackup, SlugDataEHoraLocais) {
    // Must come before the moment is built, because that takes 09:30 as local time in the zone in
    // force.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante momento = Instante::local(QDate(2026, 1, 5), QTime(9, 30));
    // After lowercasing, each run of characters other than a to z and 0 to 9 becomes one
    // underscore, and those at the ends are dropped. Accented letters count as such characters, so
    // "São João" gives s_o_jo_o, and the emoji with the space after it gives a single underscore.
    // When nothing is left, the name falls back to estacionamento.
    const struct {
        QString nome;
        const char* esperado;
    } casos[] = {
        {QStringLiteral("Estacionamento São João"),
         "backup_estacionamento_s_o_jo_o_20260105_0930.estbk"},
        {QStringLiteral("***"), "backup_estacionamento_20260105_0930.estbk"},
        {QString(), "backup_estacionamento_20260105_0930.estbk"},
        {QStringLiteral("  --Lote 7!! Centro__"), "backup_lote_7_centro_20260105_0930.estbk"},
        {QStringLiteral("ÁÉÍ"), "backup_estacionamento_20260105_0930.estbk"},
        {QStringLiteral("P\U0001F697 1"), "backup_p_1_20260105_0930.estbk"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nomeArquivoBackup(c.nome, momento), QString::fromUtf8(c.esperado)) << c.esperado;
    }
}

TEST(NomeArquivoBackup, HoraDoFusoComHorarioDeVerao) {
    // 2026-07-01T03:05Z is 23:05 of 30 June in New York (daylight time).
    FusoHorario::Escopo fuso("America/New_York");
    // Built from UTC, so that the naming has to convert it. With the winter offset of five hours
    // the name would end in 2205 instead of 2305.
    const Instante momento = Instante::utc(QDate(2026, 7, 1), QTime(3, 5));
    EXPECT_EQ(nomeArquivoBackup(QStringLiteral("Lote"), momento),
              QStringLiteral("backup_lote_20260630_2305.estbk"));
}

} // namespace
} // namespace vallora
