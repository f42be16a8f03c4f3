// Score file, high scores, roster, certificate, database log and praise.
#pragma once

#include <string_view>

namespace zarnix {

struct Program;

void loadScoreFile(Program& p);
void saveScoreFile(Program& p);
void recordGameResult(Program& p);
void showHighScores(Program& p);
void choosePlayer(Program& p, std::string_view mode); // mode "G"
void showCertificate(Program& p, long score, std::string_view name, std::string_view gameLetter);
void appendDatabaseRecord(Program& p);
enum class PraiseLength { shortLine, longLine };

// A praise sentence for the player in messageLine, from the short list or
// the long one.
void praiseLine(Program& p, PraiseLength length);

} // namespace zarnix
