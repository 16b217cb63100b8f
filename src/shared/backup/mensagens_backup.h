#pragma once

// The sentences the backup file and the data package show to the user.

namespace vallora::mensagens_backup {

inline constexpr char16_t senhaCurta[] = u"A senha precisa ter pelo menos 6 caracteres.";
inline constexpr char16_t naoEhBackup[] = u"Este arquivo não é um backup do app.";
inline constexpr char16_t versaoNaoSuportada[] =
    u"Este backup é de uma versão do app que não é suportada.";
inline constexpr char16_t senhaIncorreta[] = u"Senha incorreta ou arquivo alterado.";
inline constexpr char16_t arquivoCorrompido[] = u"Arquivo de backup corrompido.";
inline constexpr char16_t conteudoCorrompido[] =
    u"O conteúdo do backup está corrompido ou foi alterado.";

} // namespace vallora::mensagens_backup
