/*
 * Holds the Portuguese sentences shown to the user as zero-terminated UTF-16 arrays, so that
 * `falhaConvite` can take one as a bare pointer and build the QString of a rule failure from it.
 */
#pragma once

// The sentences of the invitation and of the one-shot exchange.

namespace vallora::mensagensConvite {

inline constexpr char16_t qrInvalidoOuUsado[] = u"QR inválido ou já usado. Peça para gerar outro.";
inline constexpr char16_t outroNaoConcluiu[] =
    u"O outro aparelho não conseguiu concluir a sincronização.";
inline constexpr char16_t outroNaoRespondeu[] = u"O outro aparelho não respondeu a tempo.";
inline constexpr char16_t falhaConexao[] = u"Falha na conexão com o outro aparelho.";
inline constexpr char16_t qrOutroEstacionamento[] = u"Este QR é de outro estacionamento.";
inline constexpr char16_t qrExpirou[] = u"Este QR expirou. Peça para gerar outro.";
// `SincronizacaoService::hospedar` fails the host's pending result with this sentence when the
// server ends first; it does not tell expiry and cancelling apart there.
inline constexpr char16_t qrExpirouOuCancelado[] =
    u"O QR expirou ou foi cancelado antes de ser lido. Gere outro.";

inline constexpr char16_t conviteExpirouOuCancelado[] =
    u"O convite expirou ou foi cancelado. Gere outro.";
inline constexpr char16_t pedidoEntradaInvalido[] = u"Pedido de entrada inválido.";
inline constexpr char16_t qrJaUsadoPecaAoDono[] = u"Este QR já foi usado. Peça um novo ao dono.";
inline constexpr char16_t entradaNaoConcluida[] =
    u"Não foi possível concluir a entrada. Peça um novo QR ao dono.";

} // namespace vallora::mensagensConvite
