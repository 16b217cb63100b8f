#pragma once

// The closed vocabularies of the business. Those kept in a table column or in
// the data package are stored by member name (see enum_nomeado.h), so the
// member names below are part of the stored format.

#include "domain/enums/enum_nomeado.h"

#include <QString>
#include <array>
#include <string_view>

namespace vallora {

// ---- TipoVeiculo ----------------------------------------------------------

enum class TipoVeiculo { carro, moto };

struct LinhaTipoVeiculo {
    TipoVeiculo valor;
    std::string_view nome;
    std::u16string_view rotulo;
    // Size, in floor-plan units, of a new spot for this type.
    double largura;
    double altura;
};

template <> struct TabelaEnum<TipoVeiculo> {
    static constexpr std::string_view nome = "TipoVeiculo";
    static constexpr std::array linhas{
        LinhaTipoVeiculo{TipoVeiculo::carro, "carro", u"Carro", 60, 120},
        LinhaTipoVeiculo{TipoVeiculo::moto, "moto", u"Moto", 34, 70},
    };
};

constexpr double largura(TipoVeiculo t) {
    return linhaDe(t).largura;
}
constexpr double altura(TipoVeiculo t) {
    return linhaDe(t).altura;
}

// ---- CategoriaVaga --------------------------------------------------------

enum class CategoriaVaga { comum, pcd, idoso };

struct LinhaCategoriaVaga {
    CategoriaVaga valor;
    std::string_view nome;
    std::u16string_view rotulo;
    std::u16string_view descricao;
};

template <> struct TabelaEnum<CategoriaVaga> {
    static constexpr std::string_view nome = "CategoriaVaga";
    static constexpr std::array linhas{
        LinhaCategoriaVaga{CategoriaVaga::comum, "comum", u"Comum", u"Comum"},
        LinhaCategoriaVaga{CategoriaVaga::pcd, "pcd", u"PCD", u"Pessoa com deficiência"},
        LinhaCategoriaVaga{CategoriaVaga::idoso, "idoso", u"Idoso", u"Idoso (60+)"},
    };
};

inline QString descricao(CategoriaVaga c) {
    return detalhe::paraQString(linhaDe(c).descricao);
}

// ---- CorVeiculo -----------------------------------------------------------

enum class CorVeiculo { branco, prata, cinza, preto, vermelho, azul, verde, bege, vinho, amarelo };

struct LinhaCorVeiculo {
    CorVeiculo valor;
    std::string_view nome;
    std::u16string_view rotulo;
    quint32 cor; // ARGB, as QRgb
    int peso;    // weight in the colour-by-plate choice
};

template <> struct TabelaEnum<CorVeiculo> {
    static constexpr std::string_view nome = "CorVeiculo";
    static constexpr std::array linhas{
        LinhaCorVeiculo{CorVeiculo::branco, "branco", u"Branco", 0xFFF3F4F6, 5},
        LinhaCorVeiculo{CorVeiculo::prata, "prata", u"Prata", 0xFFB8BEC6, 4},
        LinhaCorVeiculo{CorVeiculo::cinza, "cinza", u"Cinza", 0xFF6B7280, 3},
        LinhaCorVeiculo{CorVeiculo::preto, "preto", u"Preto", 0xFF1F2328, 4},
        LinhaCorVeiculo{CorVeiculo::vermelho, "vermelho", u"Vermelho", 0xFFC62828, 2},
        LinhaCorVeiculo{CorVeiculo::azul, "azul", u"Azul", 0xFF1E5AA8, 2},
        LinhaCorVeiculo{CorVeiculo::verde, "verde", u"Verde", 0xFF2F6B4F, 1},
        LinhaCorVeiculo{CorVeiculo::bege, "bege", u"Bege", 0xFFCDB48E, 1},
        LinhaCorVeiculo{CorVeiculo::vinho, "vinho", u"Vinho", 0xFF7A1F2B, 1},
        LinhaCorVeiculo{CorVeiculo::amarelo, "amarelo", u"Amarelo", 0xFFE0B21B, 1},
    };
};

constexpr quint32 cor(CorVeiculo c) {
    return linhaDe(c).cor;
}
constexpr int peso(CorVeiculo c) {
    return linhaDe(c).peso;
}

// The sum of the weights, the modulus of the colour-by-plate choice.
constexpr int somaPesosCores() {
    int soma = 0;
    for (const auto& linha : TabelaEnum<CorVeiculo>::linhas)
        soma += linha.peso;
    return soma;
}

// A colour picked from the plate text (defined with the plate rules).
CorVeiculo corVeiculoPelaPlaca(QStringView placa);

// ---- EntidadeAuditada -----------------------------------------------------

enum class EntidadeAuditada {
    estacionamento,
    usuario,
    vaga,
    veiculo,
    movimentacao,
    tabelaPreco,
    backup,
    mensalista,
    turno,
    contagem,
    reserva,
};

template <> struct TabelaEnum<EntidadeAuditada> {
    using L = LinhaRotulada<EntidadeAuditada>;
    static constexpr std::string_view nome = "EntidadeAuditada";
    static constexpr std::array linhas{
        L{EntidadeAuditada::estacionamento, "estacionamento", u"Estacionamento"},
        L{EntidadeAuditada::usuario, "usuario", u"Usuário"},
        L{EntidadeAuditada::vaga, "vaga", u"Vaga"},
        L{EntidadeAuditada::veiculo, "veiculo", u"Veículo"},
        L{EntidadeAuditada::movimentacao, "movimentacao", u"Movimentação"},
        L{EntidadeAuditada::tabelaPreco, "tabelaPreco", u"Tabela de preços"},
        L{EntidadeAuditada::backup, "backup", u"Backup"},
        L{EntidadeAuditada::mensalista, "mensalista", u"Mensalista"},
        L{EntidadeAuditada::turno, "turno", u"Turno"},
        L{EntidadeAuditada::contagem, "contagem", u"Contagem"},
        L{EntidadeAuditada::reserva, "reserva", u"Reserva"},
    };
};

// The audit viewer's lookup: nothing for an unknown stored name.
inline std::optional<EntidadeAuditada> entidadeAuditadaPorNome(QStringView nome) {
    return deNome<EntidadeAuditada>(nome);
}

// ---- EstadoVaga (computed, never stored) ----------------------------------

enum class EstadoVaga { livre, ocupada, bloqueada };

template <> struct TabelaEnum<EstadoVaga> {
    using L = LinhaRotulada<EstadoVaga>;
    static constexpr std::string_view nome = "EstadoVaga";
    static constexpr std::array linhas{
        L{EstadoVaga::livre, "livre", u"Livre"},
        L{EstadoVaga::ocupada, "ocupada", u"Ocupada"},
        L{EstadoVaga::bloqueada, "bloqueada", u"Bloqueada"},
    };
};

// ---- FormatoPlaca ---------------------------------------------------------

enum class FormatoPlaca { antigo, mercosul };

struct LinhaFormatoPlaca {
    FormatoPlaca valor;
    std::string_view nome;
    std::u16string_view rotulo;
    // Seven positions: 'L' a letter A-Z, 'N' a digit 0-9.
    std::string_view padrao;
};

template <> struct TabelaEnum<FormatoPlaca> {
    static constexpr std::string_view nome = "FormatoPlaca";
    static constexpr std::array linhas{
        LinhaFormatoPlaca{FormatoPlaca::antigo, "antigo", u"Antigo", "LLLNNNN"},
        LinhaFormatoPlaca{FormatoPlaca::mercosul, "mercosul", u"Mercosul", "LLLNLNN"},
    };
};

constexpr std::string_view padraoAscii(FormatoPlaca f) {
    return linhaDe(f).padrao;
}
inline QString padrao(FormatoPlaca f) {
    const std::string_view p = padraoAscii(f);
    return QString::fromLatin1(p.data(), static_cast<qsizetype>(p.size()));
}

// ---- OrigemEntrada --------------------------------------------------------

enum class OrigemEntrada { foto, manual };

template <> struct TabelaEnum<OrigemEntrada> {
    using L = LinhaRotulada<OrigemEntrada>;
    static constexpr std::string_view nome = "OrigemEntrada";
    static constexpr std::array linhas{
        L{OrigemEntrada::foto, "foto", u"Foto"},
        L{OrigemEntrada::manual, "manual", u"Manual"},
    };
};

// ---- OrigemImportacao -----------------------------------------------------

enum class OrigemImportacao { arquivo, wifi };

template <> struct TabelaEnum<OrigemImportacao> {
    using L = LinhaRotulada<OrigemImportacao>;
    static constexpr std::string_view nome = "OrigemImportacao";
    static constexpr std::array linhas{
        L{OrigemImportacao::arquivo, "arquivo", u"Arquivo"},
        L{OrigemImportacao::wifi, "wifi", u"Wi-Fi"},
    };
};

// ---- PapelUsuario ---------------------------------------------------------

enum class PapelUsuario { dono, funcionario };

template <> struct TabelaEnum<PapelUsuario> {
    using L = LinhaRotulada<PapelUsuario>;
    static constexpr std::string_view nome = "PapelUsuario";
    static constexpr std::array linhas{
        L{PapelUsuario::dono, "dono", u"Dono"},
        L{PapelUsuario::funcionario, "funcionario", u"Funcionário"},
    };
};

// ---- StatusConflito -------------------------------------------------------

// A new conflict is `pendente`; `mantida` keeps the version in force,
// `trocada` takes the version that had been set aside.
enum class StatusConflito { pendente, mantida, trocada };

template <> struct TabelaEnum<StatusConflito> {
    using L = LinhaEnum<StatusConflito>;
    static constexpr std::string_view nome = "StatusConflito";
    static constexpr std::array linhas{
        L{StatusConflito::pendente, "pendente"},
        L{StatusConflito::mantida, "mantida"},
        L{StatusConflito::trocada, "trocada"},
    };
};

// ---- TipoFaixaPreco -------------------------------------------------------

// The kind of a stored price row: a time band, the repeating fraction, the
// daily cap, the fixed amount per entry, the overnight rule.
enum class TipoFaixaPreco { faixa, fracao, diaria, fixo, pernoite };

template <> struct TabelaEnum<TipoFaixaPreco> {
    using L = LinhaEnum<TipoFaixaPreco>;
    static constexpr std::string_view nome = "TipoFaixaPreco";
    static constexpr std::array linhas{
        L{TipoFaixaPreco::faixa, "faixa"},       L{TipoFaixaPreco::fracao, "fracao"},
        L{TipoFaixaPreco::diaria, "diaria"},     L{TipoFaixaPreco::fixo, "fixo"},
        L{TipoFaixaPreco::pernoite, "pernoite"},
    };
};

// ---- OrdemRanking ---------------------------------------------------------

enum class OrdemRanking { movimentacoes, cobrado, nome };

template <> struct TabelaEnum<OrdemRanking> {
    using L = LinhaRotulada<OrdemRanking>;
    static constexpr std::string_view nome = "OrdemRanking";
    static constexpr std::array linhas{
        L{OrdemRanking::movimentacoes, "movimentacoes", u"Movimentações"},
        L{OrdemRanking::cobrado, "cobrado", u"Valor cobrado"},
        L{OrdemRanking::nome, "nome", u"Nome"},
    };
};

// ---- SituacaoContagem -----------------------------------------------------

enum class SituacaoContagem { confere, faltam, sobram };

template <> struct TabelaEnum<SituacaoContagem> {
    using L = LinhaEnum<SituacaoContagem>;
    static constexpr std::string_view nome = "SituacaoContagem";
    static constexpr std::array linhas{
        L{SituacaoContagem::confere, "confere"},
        L{SituacaoContagem::faltam, "faltam"},
        L{SituacaoContagem::sobram, "sobram"},
    };
};

// ---- SituacaoMensal -------------------------------------------------------

// `emDia`: nothing overdue and the current month paid; `aVencer`: nothing
// overdue, current month unpaid; `atrasada`: at least one month overdue.
enum class SituacaoMensal { emDia, aVencer, atrasada };

template <> struct TabelaEnum<SituacaoMensal> {
    using L = LinhaEnum<SituacaoMensal>;
    static constexpr std::string_view nome = "SituacaoMensal";
    static constexpr std::array linhas{
        L{SituacaoMensal::emDia, "emDia"},
        L{SituacaoMensal::aVencer, "aVencer"},
        L{SituacaoMensal::atrasada, "atrasada"},
    };
};

// ---- AposUltimaFaixa ------------------------------------------------------

// The price editor's choice of what follows the last time band: nothing more,
// a separately entered fraction, or the last band repeating.
enum class AposUltimaFaixa { nada, outroValor, repetir };

template <> struct TabelaEnum<AposUltimaFaixa> {
    using L = LinhaEnum<AposUltimaFaixa>;
    static constexpr std::string_view nome = "AposUltimaFaixa";
    static constexpr std::array linhas{
        L{AposUltimaFaixa::nada, "nada"},
        L{AposUltimaFaixa::outroValor, "outroValor"},
        L{AposUltimaFaixa::repetir, "repetir"},
    };
};

} // namespace vallora
