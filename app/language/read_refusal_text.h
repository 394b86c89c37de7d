#pragma once
// The words of a file reader's refusal, in the page's language.
#include <QString>
#include <functional>

#include "data/files/read_refusal.h"

namespace orva {

// The message of a language-file key in the page's language.
using MessageOfKey = std::function<QString(const char* key)>;

QString ReadRefusalText(const ReadRefusal& refusal, const MessageOfKey& msg);

}  // namespace orva
