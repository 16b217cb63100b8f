// The data package and the backup file written and read as streams give the
// bytes, the records and the refusals of the whole-package path: the writer
// against the serialiser on the fixtures and on a lot with every kind of
// value; the reader against the parser on packages of every shape, sound
// and broken; the merge's order of kinds; the file read a block at a time
// against the file deciphered whole.

#include "../../database/daos/mesclagem_teste.h"
#include "database/escrita_json.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/backup/pacote_dados.h"
#include "shared/cripto/cripto.h"
#include "vetores.h"

#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>

namespace vallora {
namespace {

using teste::vetorHex;
using teste::vetorTexto;
namespace m = mensagens_backup;

// Keeps the members in the order of the text, on which the package's bytes and hash depend. Throws
// on text that is not JSON.
JsonOrdenado json(const QByteArray& b) {
    return JsonOrdenado::parse(b.constBegin(), b.constEnd());
}
// With -1 the text is compact, as the package is written; from 0 up it breaks lines and indents by
// that many spaces.
QByteArray bytes(const JsonOrdenado& j, int recuo = -1) {
    return QByteArray::fromStdString(j.dump(recuo));
}
QString msg(const char16_t* t) {
    return QString::fromUtf16(t);
}

// The returned function holds a reference to `d`, not a copy, so `d` has to outlive it.
ColetaPacote coletaDe(const DadosBackup& d) {
    return [&d](DestinoPacote& destino) {
        enviarDados(d, destino);
    };
}

// Goes through an output sink, unlike the empacotar overload that returns the bytes; the writer's
// tests check both.
QByteArray escritoEmFluxo(const DadosBackup& d) {
    QByteArray saida;
    SaidaEmMemoria destino(saida);
    pacote_dados::escreverPacote(coletaDe(d), destino);
    return saida;
}

// A lot with texts of every kind of character, reals of every form, nulls
// and empty lists beside full ones.
DadosBackup loteVariado() {
    // Quotes and a backslash, a NUL and other control characters, characters of two, three and
    // four bytes in UTF-8, the empty text and slashes: where two writers of JSON might escape
    // differently.
    const QString estranhos[] = {
        QStringLiteral("Pátio \"São\" João\\"), QString(QChar(0x00)) + QStringLiteral("\n\t\x1f"),
        QStringLiteral("€ \u2028 \U0001F697"), QStringLiteral(""), QStringLiteral("/barra/")};
    // Values whose text is easy to get wrong: the sign of -0.0, whole numbers, exponents, a
    // fraction without end and the smallest double above zero.
    const double reais[] = {0.0, -0.0, 60.0, 120.5, 0.1, 1e20, 1e-7, 1 / 3.0, 5e-324};
    // A fixed seed, so the same lot is built each time and a failure can be repeated.
    std::mt19937 sorteio(7);
    DadosBackup d = pacote_teste::pacoteCompleto();
    d.estacionamentos[0].nome = estranhos[0];
    d.estacionamentos[0].endereco = std::nullopt;
    for (int i = 0; i < 200; ++i) {
        Movimentacao mv = pacote_teste::movimentacao(QStringLiteral("m%1").arg(i));
        mv.autorId = estranhos[sorteio() % std::size(estranhos)];
        // Null about half the time, otherwise a whole number below 2^32, so both forms of an
        // optional member appear.
        mv.valorCobrado = sorteio() % 2 ? std::optional<qint64>(qint64(sorteio())) : std::nullopt;
        mv.saidaInformadaEm = sorteio() % 2 ? std::nullopt : std::optional(pacote_teste::em(i));
        // Steps of 1001 microseconds: the second record is 1.001 ms after the first, so the digits
        // below the millisecond vary too.
        mv.entradaInformadaEm = Instante::deMicrossegundos(1'767'600'000'000'000LL + i * 1001);
        d.movimentacoes.append(mv);
        // `i % 5` goes through the five texts in turn, so each one is certain to appear, whatever
        // the random draws pick.
        Vaga v = pacote_teste::vaga(QStringLiteral("g%1").arg(i), estranhos[i % 5]);
        v.x = reais[sorteio() % std::size(reais)];
        v.y = reais[sorteio() % std::size(reais)];
        d.vagas.append(v);
    }
    // Leaves one list empty between full ones, where a misplaced comma would show.
    d.reservas.clear();
    return d;
}

// ---- the writer ------------------------------------------------------------------

TEST(PacoteEmFluxo, EscritoByteAByteComoOSerializadorEscreve) {
    const DadosBackup completo = pacote_teste::pacoteCompleto();
    const DadosBackup vazio;
    // The empty one has no records and no lot id, so every list is written as empty.
    for (const DadosBackup* d : {&completo, &vazio}) {
        const QByteArray inteiro = pacote_dados::empacotar(d->toJson());
        // The serialiser's text is the reference. The bytes have to match, not just the values,
        // because the hash is taken over the text.
        EXPECT_EQ(pacote_dados::empacotar(coletaDe(*d)), inteiro);
        EXPECT_EQ(escritoEmFluxo(*d), inteiro);
    }

    // Fixes the local time zone until the test ends, so the dates written do not hang on the
    // machine's own.
    const FusoHorario::Escopo fuso("America/Sao_Paulo");
    const DadosBackup variado = loteVariado();
    const QByteArray inteiro = pacote_dados::empacotar(variado.toJson());
    EXPECT_EQ(pacote_dados::empacotar(coletaDe(variado)), inteiro);
    EXPECT_EQ(escritoEmFluxo(variado), inteiro);
    // The hash of the same content does not change.
    EXPECT_EQ(pacote_dados::abrir(escritoEmFluxo(variado)).hash,
              pacote_dados::hashDe(variado.toJson()));
}

// ---- the reader ------------------------------------------------------------------

// A package around `dados` as given (any text), with the hash the
// serialiser's text of it has (when it is JSON).
QByteArray comHashCerto(const QByteArray& dados) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, and
    // the cases with broken syntax can go through here as well.
    const JsonOrdenado arvore =
        JsonOrdenado::parse(dados.constBegin(), dados.constEnd(), nullptr, false);
    // The hash is of the text as the serialiser would write it, not as it stands: a record given
    // with `"id" : "m0"` is hashed as `"id":"m0"`. Hashing the raw text would have those packages
    // refused for their hash and not for what the case is about.
    const QByteArray hash =
        cripto::sha256(arvore.is_discarded() ? dados : bytes(arvore)).toHex(); // (any, if not JSON)
    return "{\"hash\":\"" + hash + "\",\"dados\":" + dados + "}";
}

// The outcome of one reading, made so that two readings compare with ==. On failure the hash and
// the records stay empty, so two refusals are equal when their messages are.
struct Lido {
    QString falha; // empty when it read
    QString hash;
    DadosBackup dados;
    bool operator==(const Lido&) const = default;
};

Lido lidoInteiro(const QByteArray& pacote) {
    try {
        pacote_dados::Aberto a = pacote_dados::abrir(pacote);
        // fromJson reports a record it cannot read as ErroLeitura; it is turned below into the
        // message the stream reader gives by itself, so that the two can be compared.
        return {{}, a.hash, DadosBackup::fromJson(a.dados)};
    } catch (const RegraNegocioException& e) {
        return {e.mensagem(), {}, {}};
    } catch (const ErroLeitura&) {
        return {msg(m::conteudoCorrompido), {}, {}};
    }
}

// Nothing when the stream reader leaves the package to the whole reading.
template <typename Entrada> std::optional<Lido> lidoDe(Entrada&& entrada) {
    try {
        DestinoDados destino;
        // The records reach `destino` while the text is still being read. If the reading then
        // fails they are lost with it, and no partial result gets out.
        const auto v = pacote_dados::verificar(entrada, &destino);
        if (!v)
            return std::nullopt;
        return Lido{{}, v->hash, std::move(destino.dados)};
    } catch (const RegraNegocioException& e) {
        return Lido{e.mensagem(), {}, {}};
    }
}

// The view does not own the bytes; `pacote` outlives the call, so nothing is copied.
std::optional<Lido> lidoEmFluxo(const QByteArray& pacote) {
    return lidoDe(QByteArrayView(pacote));
}

// The same read from a stream.
std::optional<Lido> lidoEmFluxoDeStream(const QByteArray& pacote) {
    // The conversion keeps the length, so a NUL byte inside a package does not cut it short.
    std::istringstream texto(pacote.toStdString());
    return lidoDe(texto);
}

TEST(PacoteEmFluxo, LidoComoOPacoteInteiroSeLe) {
    const QByteArray dados = bytes(loteVariado().toJson());
    // The hash of the sound content, for the cases that build the outer object by hand.
    const QByteArray hash = cripto::sha256(dados).toHex();
    const QByteArray pacote = pacote_dados::empacotar(json(dados));
    const JsonOrdenado arvore = json(dados);
    // Works on a copy of the tree, so the cases do not affect one another.
    const auto semMembro = [&](const char* chave) {
        JsonOrdenado j = arvore;
        j.erase(chave);
        return bytes(j);
    };
    const auto comMembro = [&](const char* chave, JsonOrdenado valor) {
        JsonOrdenado j = arvore;
        j[chave] = std::move(valor);
        return bytes(j);
    };
    QByteArray textoEscapado = dados;
    // The escapes read as `u/1`, which the serialiser writes without any, so the text in the
    // package differs from the text its hash was taken of.
    textoEscapado.replace("\"u1\"", "\"\\u0075\\/1\"");
    QByteArray utf8Invalido = pacote;
    // The byte 0xFF occurs nowhere in valid UTF-8. The change is made in the finished package,
    // whose hash stays as it was.
    utf8Invalido.replace("\"u1\"", "\"u\xff\"");
    // A replace that found nothing would leave these cases testing the sound package without
    // anyone noticing.
    EXPECT_NE(textoEscapado, dados);
    EXPECT_NE(utf8Invalido, pacote);
    QByteArray listasTrocadas = dados;
    {
        // The object keeps the order of insertion, so "usuarios" ends up ahead of the other lists
        // with its content unchanged.
        JsonOrdenado j = JsonOrdenado::object();
        j["estacionamentoId"] = arvore["estacionamentoId"];
        j["usuarios"] = arvore["usuarios"];
        for (const auto& [k, v] : arvore.items())
            if (k != "usuarios" && k != "estacionamentoId")
                j[k] = v;
        listasTrocadas = bytes(j);
    }
    QByteArray idNoFim = dados;
    {
        JsonOrdenado j = arvore;
        // A copy, taken before the erase. Inserting the member again afterwards puts it at the
        // end.
        const JsonOrdenado id = j["estacionamentoId"];
        j.erase("estacionamentoId");
        j["estacionamentoId"] = id;
        idNoFim = bytes(j);
    }
    QByteArray itemQueNaoLe = dados;
    {
        JsonOrdenado j = arvore;
        // One movement loses a member it needs: the JSON is sound and its hash right, but the
        // record does not read.
        j["movimentacoes"][0].erase("vagaId");
        itemQueNaoLe = bytes(j);
    }
    // A record's text as no serialiser writes it, each time in the first
    // movement (`"id":"m0"` is where it starts).
    const auto noRegistro = [&](const QByteArray& de, const QByteArray& para) {
        QByteArray d = dados;
        const qsizetype inicio = d.indexOf("{\"id\":\"m0\"");
        // Searching from the start of the record keeps the change out of earlier records holding
        // the same text.
        const qsizetype i = d.indexOf(de, inicio);
        EXPECT_GE(inicio, 0);
        // The record begins with its brace, so a match inside it lies strictly after `inicio`; a
        // text not found gives -1 and fails here too.
        EXPECT_GT(i, inicio) << de.toStdString();
        return d.replace(i, de.size(), para);
    };
    const QByteArray valor = "\"valorCobrado\":";
    // Together with the next statement, cuts out the member from its key to the comma after it. A
    // null and a whole number have no comma inside, so the cut is the same for both.
    const qsizetype comValor = dados.indexOf(valor, dados.indexOf("{\"id\":\"m0\""));
    const QByteArray valorDoM0 =
        dados.mid(comValor, dados.indexOf(',', comValor) - comValor); // "valorCobrado":…

    struct Caso {
        const char* nome;
        QByteArray pacote;
        bool emFluxo; // read by the stream reader, not left to the whole one
    };
    // `false` means that the reader gives no verdict, not that the package is bad: lists out of
    // order still make a readable package. `true` covers refusals too, such as the empty text,
    // which the reader must turn down by itself with the same message. In "hash de outro conteúdo"
    // the hash is that of the full content while the content lacks "reservas".
    const Caso casos[] = {
        {"o pacote como escrito", pacote, true},
        {"o vetor, cujo lote não se lê", vetorTexto("pacote"), true},
        {"recuado e com espaços", bytes(json(pacote), 2), true},
        {"dados antes do hash", "{\"dados\":" + dados + ",\"hash\":\"" + hash + "\"}", true},
        {"textos escapados e o hash do texto reescrito", comHashCerto(textoEscapado), true},
        {"sem uma lista", comHashCerto(semMembro("reservas")), true},
        {"uma lista nula", comHashCerto(comMembro("reservas", nullptr)), true},
        {"um membro a mais", comHashCerto(comMembro("extra", {{"a", {1, 2.5, "x"}}})), true},
        {"um membro a mais na raiz",
         "{\"x\":[{}],\"hash\":\"" + hash + "\",\"dados\":" + dados + "}", true},
        {"listas fora da ordem", comHashCerto(listasTrocadas), false},
        {"o lote depois das listas", comHashCerto(idNoFim), false},
        {"hash repetido", "{\"hash\":\"x\",\"hash\":\"" + hash + "\",\"dados\":" + dados + "}",
         false},
        {"hash em maiúsculas", "{\"hash\":\"" + hash.toUpper() + "\",\"dados\":" + dados + "}",
         true},
        {"hash de outro conteúdo", comHashCerto(dados).replace(dados, semMembro("reservas")), true},
        {"sem hash", "{\"dados\":" + dados + "}", true},
        {"hash que não é texto", "{\"hash\":1,\"dados\":" + dados + "}", true},
        {"sem dados", "{\"hash\":\"" + hash + "\"}", true},
        {"dados que não são objeto", "{\"hash\":\"" + hash + "\",\"dados\":[]}", true},
        {"sem o lote", comHashCerto(semMembro("estacionamentoId")), false},
        {"lote que não é texto", comHashCerto(comMembro("estacionamentoId", 5)), true},
        {"lista que é objeto", comHashCerto(comMembro("vagas", JsonOrdenado::object())), true},
        {"item que não é objeto", comHashCerto(comMembro("vagas", {1})), true},
        {"item que não se lê", comHashCerto(itemQueNaoLe), true},
        {"UTF-8 inválido", utf8Invalido, true},
        {"lixo depois do fim", pacote + "x", true},
        {"espaço dentro de um registro", comHashCerto(noRegistro("\"id\":", "\"id\" : ")), true},
        {"chave repetida num registro",
         comHashCerto(noRegistro("\"id\":\"m0\"", "\"id\":\"mx\",\"id\":\"m0\"")), true},
        {"chave desconhecida repetida num registro",
         comHashCerto(noRegistro("\"id\":", "\"x\":1,\"x\":[2],\"id\":")), true},
        {"chave com escape num registro", comHashCerto(noRegistro("\"id\":", "\"\\u0069d\":")),
         true},
        {"membro que é objeto num registro",
         comHashCerto(noRegistro("\"id\":", "\"x\":{\"y\":[1,{}]},\"id\":")), true},
        {"inteiro com expoente", comHashCerto(noRegistro(valorDoM0, valor + "1E3")), true},
        {"menos zero", comHashCerto(noRegistro(valorDoM0, valor + "-0")), true},
        {"inteiro negativo", comHashCerto(noRegistro(valorDoM0, valor + "-15")), true},
        {"dezenove algarismos", comHashCerto(noRegistro(valorDoM0, valor + "1234567890123456789")),
         true},
        {"inteiro grande demais",
         comHashCerto(noRegistro(valorDoM0, valor + "123456789012345678901")), true},
        {"zero à esquerda", comHashCerto(noRegistro(valorDoM0, valor + "015")), true},
        {"inteiro onde se espera texto", comHashCerto(noRegistro("\"id\":\"m0\"", "\"id\":7")),
         true},
        {"booleano onde se espera inteiro", comHashCerto(noRegistro(valorDoM0, valor + "true")),
         true},
        {"data em milissegundos",
         comHashCerto(noRegistro("\"criadoEm\":\"", "\"criadoEm\":1767600000000,\"c\":\"")), true},
        {"texto com escape fora do ASCII", comHashCerto(noRegistro("\"m0\"", "\"m\\u00e90\"")),
         true},
        {"caractere de controle num texto", comHashCerto(noRegistro("\"m0\"", "\"m\x01\"")), true},
        {"UTF-8 longo demais num texto", comHashCerto(noRegistro("\"m0\"", "\"m\xc0\xaf\"")), true},
        {"texto com quatro bytes de UTF-8",
         comHashCerto(noRegistro("\"m0\"", "\"m\xf0\x9f\x9a\x97\"")), true},
        {"literal incompleto", comHashCerto(noRegistro(valorDoM0, valor + "tru")), true},
        {"registro fechado por colchete", comHashCerto(noRegistro(valorDoM0, valor + "1]")), true},
        {"marca de ordem dos bytes", "\xEF\xBB\xBF" + pacote, true},
        {"marca de ordem dos bytes pela metade", "\xEF\xBB" + pacote, true},
        {"vírgula sobrando", comHashCerto(noRegistro(valorDoM0, valorDoM0 + ",")), true},
        {"raiz que é lista", "[" + pacote + "]", true},
        {"vazio", "", true},
        {"não é JSON", "{\"hash\":", true},
    };
    for (const Caso& c : casos) {
        // No outcome is written in the table: reading the whole package decides what is right.
        const Lido esperado = lidoInteiro(c.pacote);
        const std::optional<Lido> lido = lidoEmFluxo(c.pacote);
        // Checked apart from the outcome, so a reader that began to leave more packages to the
        // whole reading would fail here and not just go slower.
        EXPECT_EQ(lido.has_value(), c.emFluxo) << c.nome;
        if (lido) {
            EXPECT_EQ(*lido, esperado) << c.nome << ": " << lido->falha.toStdString() << " / "
                                       << esperado.falha.toStdString();
        }
        // From a stream the reader must agree with itself, also on when to give no verdict.
        EXPECT_EQ(lidoEmFluxoDeStream(c.pacote), lido) << c.nome;
    }
}

// Every byte of a package written over with each of the characters that
// change its structure, the package cut short at every length and a space
// put in at every place: the
// stream reader refuses, reads or leaves to the whole reading exactly as
// the parser decides.
TEST(PacoteEmFluxo, PacotesAlteradosEmCadaByteLidosComoOPacoteInteiro) {
    // The small package, not loteVariado: the variants grow with its size and each is read again,
    // so the work grows with the square of the size.
    DadosBackup d = pacote_teste::pacoteCompleto();
    // A real number and, in the next line, a name with escaped quotes, so that changes also fall
    // inside those two forms.
    d.vagas[0].x = 1.5;
    d.estacionamentos[0].nome = QStringLiteral("Pátio \"A\"");
    const QByteArray pacote = pacote_dados::empacotar(d.toJson());
    int lidos = 0;
    const auto comparar = [&](const QByteArray& alterado, const std::string& como) {
        // Leaving the package to the whole reading is a correct answer for an altered package, so
        // such a case is passed over.
        const std::optional<Lido> lido = lidoEmFluxo(alterado);
        if (!lido)
            return;
        const Lido esperado = lidoInteiro(alterado);
        // Adds one for each variant that was read without failure.
        lidos += lido->falha.isEmpty();
        EXPECT_EQ(*lido, esperado)
            << como << ": " << lido->falha.toStdString() << " / " << esperado.falha.toStdString();
    };
    for (qsizetype i = 0; i < pacote.size(); ++i) {
        // Nine replacements, a cut and an inserted space: up to eleven variants for each byte of
        // the package.
        for (const char c : {'"', '}', ']', ',', ':', '\\', ' ', '0', '\x80'}) {
            // Writing the same character over itself would give the sound package again.
            if (pacote[i] == c)
                continue;
            QByteArray alterado = pacote;
            alterado[i] = c;
            comparar(alterado, std::to_string(i) + " '" + c + "'");
        }
        comparar(pacote.left(i), "cut at " + std::to_string(i));
        // insert changes the array in place, hence the copy.
        comparar(QByteArray(pacote).insert(i, ' '), "space at " + std::to_string(i));
    }
    // Without this the test would still pass if the reader refused or passed over every variant.
    EXPECT_GT(lidos, 100); // a space between two tokens keeps the package sound
}

// A package larger than the reader's blocks, read from a stream: the same
// records and hash as read from memory.
TEST(PacoteEmFluxo, LidoDeUmStreamEmBlocos) {
    DadosBackup d = loteVariado();
    // Doubles the list six times, to 64 times its length: the 200 movements of loteVariado alone
    // become 12800.
    for (int i = 0; i < 6; ++i)
        d.movimentacoes += d.movimentacoes;
    const QByteArray pacote = pacote_dados::empacotar(coletaDe(d));
    // 4 << 16 is 262144 bytes. The test says nothing about blocks unless the package is this
    // large.
    ASSERT_GT(pacote.size(), 4 << 16);
    const std::optional<Lido> lido = lidoEmFluxoDeStream(pacote);
    // Fatal, because the lines below look inside the optional.
    ASSERT_TRUE(lido.has_value());
    EXPECT_TRUE(lido->falha.isEmpty()) << lido->falha.toStdString();
    EXPECT_EQ(lido, lidoEmFluxo(pacote));
    // Both readings could lose the same records and still agree, so the count is checked against
    // the source.
    EXPECT_EQ(lido->dados.movimentacoes.size(), d.movimentacoes.size());
}

// Records the kinds in the order a merge is given them.
class OrdemDasEspecies : public ReceptorRegistros {
public:
    // One entry for each record received, repeats included.
    QStringList especies;
    void registro(const Estacionamento&) override { anotar("estacionamento"); }
    void registro(const Usuario&) override { anotar("usuario"); }
    void registro(const Vaga&) override { anotar("vaga"); }
    void registro(const Veiculo&) override { anotar("veiculo"); }
    void registro(const TabelaPreco&) override { anotar("tabelaPreco"); }
    void registro(const FaixaPreco&) override { anotar("faixaPreco"); }
    // Movements carry their id, so the order of two records of the same kind can be seen as well.
    void registro(const Movimentacao& r) override { anotar("movimentacao " + r.id); }
    void registro(const EventoAuditoria&) override { anotar("evento"); }
    void registro(const Mensalista&) override { anotar("mensalista"); }
    void registro(const PagamentoMensalidade&) override { anotar("pagamento"); }
    void registro(const Turno&) override { anotar("turno"); }
    void registro(const Contagem&) override { anotar("contagem"); }
    void registro(const ReservaVaga&) override { anotar("reserva"); }

private:
    void anotar(const QString& s) { especies << s; }
};

TEST(PacoteEmFluxo, AMesclagemRecebeAsEspeciesNaOrdemDoPacoteInteiro) {
    DadosBackup d = pacote_teste::pacoteCompleto();
    // A second movement besides the one the package has, to check the order within a kind.
    d.movimentacoes.append(pacote_teste::movimentacao(QStringLiteral("m0")));
    OrdemDasEspecies inteiro, emFluxo;
    // Feeding from records in memory sets the order the stream has to follow.
    BackupDao::alimentar(d, inteiro);
    const QByteArray pacote = pacote_dados::empacotar(coletaDe(d));
    pacote_dados::alimentarMesclagem(pacote, emFluxo);
    EXPECT_EQ(emFluxo.especies, inteiro.especies);
    // Thirteen kinds, one record of each, plus the movement added above. Without a fixed count,
    // two empty lists would compare equal.
    EXPECT_EQ(emFluxo.especies.size(), 14);

    // With the first kinds kept by the check, the text read once more: the
    // same kinds in the same order, and the same records.
    pacote_dados::InicioMesclagem inicio;
    // This call fills `inicio` while it checks the package, so it has to come before the feeding
    // that uses it.
    ASSERT_TRUE(pacote_dados::verificar(pacote, &inicio).has_value());
    EXPECT_TRUE(inicio.dados().movimentacoes.isEmpty()) << "only the first kinds are kept";
    OrdemDasEspecies umaLeitura;
    pacote_dados::alimentarMesclagem(pacote, inicio, umaLeitura);
    EXPECT_EQ(umaLeitura.especies, inteiro.especies);
    DestinoDados juntos;
    // `inicio` is used a second time, so feeding a merge must not empty it.
    pacote_dados::alimentarMesclagem(pacote, inicio, juntos);
    // A merge is given records, not the lot id of the package itself, so the id is filled in
    // before the two are compared.
    juntos.dados.estacionamentoId = d.estacionamentoId;
    EXPECT_EQ(juntos.dados.toJson().dump(), d.toJson().dump());
}

// ---- the file ----------------------------------------------------------------------

class ArquivoEmFluxo : public ::testing::Test {
protected:
    const QString senha = QString::fromStdString(teste::vetores().at("senha"));
    const QByteArray arquivo = vetorTexto("arquivo1000");

    // The package's text or the refusal's message.
    static QString inteiro(const QByteArray& a, const QString& s) {
        try {
            // Base64 shows any byte in a QString, so one comparison of strings covers both the
            // text and the refusals.
            return QString::fromLatin1(CifraBackup::decifrarAgora(a, s).dados.toBase64());
        } catch (const RegraNegocioException& e) {
            return e.mensagem();
        } catch (const std::exception&) {
            // Other exceptions come down to one mark: both paths have to fail, but their wording
            // may differ.
            return QStringLiteral("<outra falha>");
        }
    }
    static QString emFluxo(const QByteArray& a, const QString& s) {
        try {
            // Opening deals with the file around the ciphertext and can refuse it by exception;
            // the text is deciphered by `ler`, which reports a tag that does not match by
            // returning false.
            const BackupCifrado b = BackupCifrado::abrir(a, s);
            QByteArray texto;
            const bool ok = b.ler([&](std::istream& in) {
                // Half of it only: the reading goes on to the end by itself.
                std::string t{std::istreambuf_iterator<char>(in), {}};
                // The text is handed out before its tag has been checked, so it is kept aside and
                // used below only when `ler` returns true.
                texto = QByteArray::fromStdString(t);
            });
            if (!ok)
                return msg(m::senhaIncorreta);
            return QString::fromLatin1(texto.toBase64());
        } catch (const RegraNegocioException& e) {
            return e.mensagem();
        } catch (const std::exception&) {
            return QStringLiteral("<outra falha>");
        }
    }
    // Parses the sound file, lets the case change it and writes it again. With a change that does
    // nothing and an indent, the same content comes out in another layout.
    QByteArray alterado(const std::function<void(JsonOrdenado&)>& mudar, int recuo = -1) {
        JsonOrdenado j = json(arquivo);
        mudar(j);
        return bytes(j, recuo);
    }
    // The ciphertext in Base64, taken through the parser. The serialiser does not escape "/", so
    // the same text can be searched for in the raw file.
    QByteArray dados64() const {
        return QByteArray::fromStdString(json(arquivo)["cifra"]["dados"].get<std::string>());
    }
};

TEST_F(ArquivoEmFluxo, LidoComoOArquivoDecifradoInteiro) {
    QByteArray umCaractereTrocado = arquivo;
    const qsizetype meio = arquivo.indexOf(dados64()) + dados64().size() / 2;
    // Changes to another letter of the Base64 alphabet whatever was there, so the text still
    // decodes and the tag has to notice.
    umCaractereTrocado[meio] = umCaractereTrocado[meio] == 'A' ? 'B' : 'A';
    QByteArray barrasEscapadas = arquivo;
    // In JSON "\/" and "/" are the same character, so this file has to open like the original.
    barrasEscapadas.replace(dados64(), QByteArray(dados64()).replace("/", "\\/"));
    // Outside the alphabet, or padding, in the middle of the ciphertext
    // (at every place of an eight-byte run).
    QList<QByteArray> foraDoAlfabeto;
    // Five characters at eight places in a row, forty files: the run passes twice through each
    // position of a Base64 group of four.
    for (const char c : {'-', '=', '_', ' ', '\xC3'})
        for (int k = 0; k < 8; ++k) {
            QByteArray a = arquivo;
            a[arquivo.indexOf(dados64()) + dados64().size() / 2 + k] = c;
            foraDoAlfabeto << a;
        }
    QByteArray semPreenchimento = arquivo;
    semPreenchimento.replace(dados64(), QByteArray(dados64()).replace("=", ""));
    // The stub comes before the real member, so a reader that settled for the first "cifra" would
    // take four letters for the whole ciphertext.
    const QByteArray cifraRepetida =
        QByteArray(arquivo).replace("\"cifra\":", "\"cifra\":{\"dados\":\"AAAA\"},\"cifra\":");
    const QByteArray dadosRepetidos =
        QByteArray(arquivo).replace("\"dados\":\"", "\"dados\":\"AAAA\",\"dados\":\"");

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString senha;
    };
    const Caso casos[] = {
        {"o arquivo como escrito", arquivo, senha},
        {"senha errada", arquivo, senha + "x"},
        {"recuado", alterado([](JsonOrdenado&) {}, 1), senha},
        {"membros em outra ordem", alterado([](JsonOrdenado& j) {
             // Copied before the erase below removes it.
             JsonOrdenado c = j["cifra"];
             j.erase("cifra");
             JsonOrdenado n = JsonOrdenado::object();
             // Puts the ciphertext ahead of its nonce and of the members outside "cifra", so a
             // reader cannot count on having met what it needs by the time it reaches the data.
             n["cifra"] = {{"mac", c["mac"]},
                           {"dados", c["dados"]},
                           {"nonce", c["nonce"]},
                           {"algoritmo", c["algoritmo"]}};
             // The remaining members follow in their old order, after "cifra".
             for (const auto& [k, v] : j.items())
                 n[k] = v;
             j = n;
         }),
         senha},
        {"um caractere do cifrado trocado", umCaractereTrocado, senha},
        {"barras escapadas", barrasEscapadas, senha},
        {"Base64 sem preenchimento", semPreenchimento, senha},
        {"cifra repetida", cifraRepetida, senha},
        {"dados repetidos", dadosRepetidos, senha},
        {"dados que não são texto", alterado([](JsonOrdenado& j) { j["cifra"]["dados"] = 1; }),
         senha},
        {"dados vazios", alterado([](JsonOrdenado& j) { j["cifra"]["dados"] = ""; }), senha},
        {"mac curto", alterado([](JsonOrdenado& j) { j["cifra"]["mac"] = "AAAA"; }), senha},
        {"outro formato", alterado([](JsonOrdenado& j) { j["formato"] = "x"; }), senha},
        {"cabeçalho alterado",
         alterado([](JsonOrdenado& j) { j["cabecalho"]["autorNome"] = "Outro"; }), senha},
        {"cortado", arquivo.left(arquivo.size() - 10), senha},
        {"brancos entre os membros e depois",
         QByteArray(arquivo).replace(",\"", QByteArray(" \n\t,\r\"")).append("  \n"), senha},
        {"algo depois do objeto", arquivo + " x", senha},
        {"outro objeto depois", arquivo + "{}", senha},
        {"marca de ordem de bytes", "\xEF\xBB\xBF" + arquivo, senha},
        {"dentro de uma lista", "[" + arquivo + "]", senha},
        {"números separados por branco",
         QByteArray(arquivo).replace("\"versao\":1", "\"versao\":1 0"), senha},
    };
    // The expected outcome is whatever deciphering the whole file gives, refusals included.
    for (const Caso& c : casos)
        EXPECT_EQ(emFluxo(c.arquivo, c.senha), inteiro(c.arquivo, c.senha)) << c.nome;
    for (qsizetype i = 0; i < foraDoAlfabeto.size(); ++i)
        EXPECT_EQ(emFluxo(foraDoAlfabeto[i], senha), inteiro(foraDoAlfabeto[i], senha))
            << "fora do alfabeto " << i;
    // Ties the comparison to a known result: without it, two paths failing alike on the sound file
    // would pass.
    EXPECT_EQ(emFluxo(arquivo, senha), QString::fromLatin1(vetorTexto("pacote").toBase64()));
}

TEST_F(ArquivoEmFluxo, SeladoEmFluxoComoOTextoInteiro) {
    // A text of many blocks, sealed as it is written in pieces of every size.
    QByteArray texto;
    // The letters repeat every 23 bytes, which divides no power of two, so a block lost, repeated
    // or out of place changes the text.
    for (int i = 0; i < 300'000; ++i)
        texto.append(char('a' + i % 23));
    // Built from the same password, salt, nonce and count as the call it is compared with; a
    // different one in either place would give other bytes.
    const auto selo = CifraBackup::selo(senha, vetorHex("sal"), vetorHex("nonce"), 1000);
    const JsonOrdenado cabecalho = json(vetorTexto("cabecalho"));
    const QByteArray emPecas = CifraBackup::montar(
        cabecalho,
        [&](SaidaBytes& saida) {
            qsizetype feito = 0;
            // The pieces grow as 1, 4, 13, 40, 121 and so on. Eleven of them make 132854 bytes;
            // the twelfth would be 265720 and is cut to the 167146 that are left.
            for (qsizetype k = 1; feito < texto.size(); k = k * 3 + 1) {
                const qsizetype n = std::min(k, texto.size() - feito);
                saida.escrever(texto.constData() + feito, n);
                feito += n;
            }
        },
        selo);
    // Salt, nonce and count are fixed, so sealing is repeatable and the files can be compared byte
    // for byte.
    EXPECT_EQ(emPecas, CifraBackup::montar(cabecalho, texto, senha, vetorHex("sal"),
                                           vetorHex("nonce"), 1000));
    // Deciphered whole, block boundaries and all.
    EXPECT_EQ(inteiro(emPecas, senha), QString::fromLatin1(texto.toBase64()));
    // Both ways of reading have to give back the text, so a mistake shared by the two ways of
    // sealing would show here.
    EXPECT_EQ(emFluxo(emPecas, senha), QString::fromLatin1(texto.toBase64()));
}

// A reading that stops early leaves the rest of a text of many blocks to be
// deciphered and its tag checked; one that throws ends the deciphering with
// it, and the file reads again from the start.
TEST_F(ArquivoEmFluxo, LeituraQueParaCedoOuFalhaAindaConfereOuPara) {
    QByteArray texto;
    for (int i = 0; i < 300'000; ++i)
        texto.append(char('a' + i % 23));
    const QByteArray selado = CifraBackup::montar(json(vetorTexto("cabecalho")), texto, senha,
                                                  vetorHex("sal"), vetorHex("nonce"), 1000);
    const QByteArray cifrado =
        QByteArray::fromStdString(json(selado)["cifra"]["dados"].get<std::string>());
    QByteArray fimTrocado = selado;
    // Eight characters from the end lie in the last group but one, which never holds padding, so
    // the swap leaves valid Base64.
    const qsizetype fim = selado.indexOf(cifrado) + cifrado.size() - 8;
    fimTrocado[fim] = fimTrocado[fim] == 'A' ? 'B' : 'A';

    // Takes ten bytes and returns, leaving nearly all of the 300000 unread.
    const auto dezBytes = [](std::istream& in) {
        char c[10];
        in.read(c, sizeof c);
    };
    EXPECT_TRUE(BackupCifrado::abrir(selado, senha).ler(dezBytes));
    // The changed character is far beyond the ten bytes read. It is noticed because `ler` goes on
    // to the end and checks the tag even though the reading has stopped.
    EXPECT_FALSE(BackupCifrado::abrir(fimTrocado, senha).ler(dezBytes));

    // Kept in a variable, so that the failed reading and the good one use the same open file.
    const BackupCifrado b = BackupCifrado::abrir(selado, senha);
    // The exception thrown by the reading has to come out as it is, not as a wrong password or a
    // false result.
    EXPECT_THROW(b.ler([](std::istream& in) {
        in.get();
        throw std::runtime_error("parou");
    }),
                 std::runtime_error);
    std::string lido;
    // The failed reading had already taken a byte; getting the full text now shows that each `ler`
    // starts again from the beginning.
    EXPECT_TRUE(
        b.ler([&](std::istream& in) { lido.assign(std::istreambuf_iterator<char>(in), {}); }));
    EXPECT_EQ(QByteArray::fromStdString(lido), texto);
}

} // namespace
} // namespace vallora
