#include "engine/Tokens.h"

namespace {

const char* const kKeywordNames[kKeywordCount] = {
    "AND", "OR", "NOT", "IF", "THEN", "ELSE", "ELSEIF", "ENDIF", "WHILE", "WEND", "DO",
    "UNTIL", "FOR", "NEXT", "TO", "STEP", "EXITLOOP", "CONTINUELOOP", "SELECT", "CASE",
    "ENDSELECT", "DIM", "REDIM", "LOCAL", "GLOBAL", "FUNC", "ENDFUNC", "RETURN", "EXIT",
    "TAG", "GOTO", "BYREF",
};

}  // namespace

const char* KeywordName(int id)
{
    return id >= 0 && id < kKeywordCount ? kKeywordNames[id] : nullptr;
}
