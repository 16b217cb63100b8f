/*
 * Checks the business enumerations, the rule exceptions and the colour derived from a plate. One
 * template tests the naming rules on a list of enumeration types, and the tests after it pin
 * single names, labels and attributes by literal value. The exception test sends errors through a
 * failed future to see that the type and message survive.
 */
#include "domain/enums/enums.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "impressao.h"

#include <QFuture>
#include <QPromise>
#include <QSet>
#include <gtest/gtest.h>
#include <tuple>

using namespace vallora;

namespace {

// Every business enumeration, so that the generic properties run over all.
using TodasEnums =
    std::tuple<TipoVeiculo, CategoriaVaga, CorVeiculo, EntidadeAuditada, EstadoVaga, FormatoPlaca,
               OrigemEntrada, OrigemImportacao, PapelUsuario, StatusConflito, TipoFaixaPreco,
               OrdemRanking, SituacaoContagem, SituacaoMensal, AposUltimaFaixa>;

// Converts each member to its name and back, and requires names to be unique within the type. The
// upper-case check expects no match, so it works only while each name has at least one lower-case
// letter; a member named entirely in capitals would fail here.
template <typename E> void confereNomes() {
    SCOPED_TRACE(std::string(TabelaEnum<E>::nome));
    QSet<QString> vistos;
    for (const E membro : membrosDe<E>()) {
        const QString nome = nomeDe(membro);
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(vistos.contains(nome)) << nome.toStdString();
        vistos.insert(nome);
        EXPECT_EQ(deNome<E>(nome), membro) << nome.toStdString();
        // Exact and case-sensitive: no trimming, no case folding.
        EXPECT_EQ(deNome<E>(nome.toUpper()), std::nullopt);
        EXPECT_EQ(deNome<E>(nome + u' '), std::nullopt);
        EXPECT_EQ(textoDe(membro), QString::fromLatin1(TabelaEnum<E>::nome.data()) + u'.' + nome);
    }
    EXPECT_EQ(deNome<E>(u""), std::nullopt);
}

} // namespace

TEST(Enumeracoes, EveryMemberNameRoundTripsExactly) {
    // The tuple's values are never used, only their types: the fold calls the check once per type,
    // in tuple order. A new enumeration is covered only after it is added to the tuple.
    std::apply([](auto... e) { (confereNomes<decltype(e)>(), ...); }, TodasEnums{});
}

TEST(Enumeracoes, DeclaredOrderAndStoredNames) {
    EXPECT_EQ(nomeDe(PapelUsuario::funcionario), u"funcionario");
    EXPECT_EQ(rotulo(PapelUsuario::funcionario), u"Funcionário");
    EXPECT_EQ(textoDe(TipoVeiculo::carro), u"TipoVeiculo.carro");
    EXPECT_EQ(nomeDe(SituacaoMensal::aVencer), u"aVencer");
    EXPECT_EQ(nomeDe(AposUltimaFaixa::outroValor), u"outroValor");
    // The order of the array is part of the check, so reordering the members fails even when the
    // names stay the same.
    EXPECT_EQ(membrosDe<TipoFaixaPreco>(),
              (std::array{TipoFaixaPreco::faixa, TipoFaixaPreco::fracao, TipoFaixaPreco::diaria,
                          TipoFaixaPreco::fixo, TipoFaixaPreco::pernoite}));
}

TEST(Enumeracoes, EntidadeAuditadaPorNomeIsExact) {
    EXPECT_EQ(entidadeAuditadaPorNome(u"tabelaPreco"), EntidadeAuditada::tabelaPreco);
    EXPECT_EQ(entidadeAuditadaPorNome(u"TabelaPreco"), std::nullopt);
    EXPECT_EQ(entidadeAuditadaPorNome(u""), std::nullopt);
    EXPECT_EQ(rotulo(EntidadeAuditada::tabelaPreco), u"Tabela de preços");
    EXPECT_EQ(rotulo(EntidadeAuditada::movimentacao), u"Movimentação");
}

TEST(Enumeracoes, FieldsOfTheTables) {
    EXPECT_EQ(largura(TipoVeiculo::moto), 34);
    EXPECT_EQ(altura(TipoVeiculo::carro), 120);
    EXPECT_EQ(descricao(CategoriaVaga::pcd), u"Pessoa com deficiência");
    EXPECT_EQ(descricao(CategoriaVaga::idoso), u"Idoso (60+)");
    EXPECT_EQ(rotulo(CategoriaVaga::pcd), u"PCD");
    EXPECT_EQ(padrao(FormatoPlaca::mercosul), u"LLLNLNN");
    EXPECT_EQ(rotulo(OrigemImportacao::wifi), u"Wi-Fi");
    EXPECT_EQ(rotulo(OrdemRanking::cobrado), u"Valor cobrado");
    EXPECT_EQ(cor(CorVeiculo::vinho), 0xFF7A1F2Bu);
    // The total and one single weight are both pinned, so changing a colour's weight means
    // updating the sum here.
    EXPECT_EQ(somaPesosCores(), 24);
    EXPECT_EQ(membrosDe<CorVeiculo>().front(), CorVeiculo::branco);
    EXPECT_EQ(peso(CorVeiculo::branco), 5);
}

namespace {

// A future that failed with `erro`, as a database job or a worker reports it.
template <typename Erro> QFuture<void> futuroComFalha(const Erro& erro) {
    // The promise must be started before it can hold an exception, and finishing it lets the wait
    // return. The future keeps the shared result after the promise is destroyed.
    QPromise<void> promessa;
    promessa.start();
    promessa.setException(erro);
    promessa.finish();
    return promessa.future();
}

} // namespace

TEST(RegraNegocioException, KeepsItsTypeAndMessageThroughAFuture) {
    const QString frase = QStringLiteral("Escolha a vaga.");
    try {
        // Waiting rethrows the stored exception. Catching the concrete type proves it was not
        // reduced to a base class on the way.
        futuroComFalha(RegraNegocioException(frase)).waitForFinished();
        FAIL() << "no exception";
    } catch (const RegraNegocioException& e) {
        EXPECT_EQ(e.mensagem(), frase);
        EXPECT_STREQ(e.what(), "Escolha a vaga.");
    }
    EXPECT_THROW(futuroComFalha(BackupJaImportadoException(u"Já importado."_qs)).waitForFinished(),
                 BackupJaImportadoException);
}

TEST(CorVeiculo, PelaPlacaIsStableAcrossPlates) {
    // The expected colours are literals, so a change in how a plate selects its colour is noticed
    // even if the new choice is consistent with itself.
    const struct {
        const char16_t* placa;
        CorVeiculo cor;
    } casos[] = {
        {u"ABC1234", CorVeiculo::vinho},
        {u"ABC1D23", CorVeiculo::bege},
        {u"XYZ9A87", CorVeiculo::preto},
        {u"", CorVeiculo::cinza},
    };
    for (const auto& c : casos)
        EXPECT_EQ(corVeiculoPelaPlaca(c.placa), c.cor) << QString::fromUtf16(c.placa).toStdString();
}
