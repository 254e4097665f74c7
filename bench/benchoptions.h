#pragma once

#include <QString>
#include <QtGlobal>

#include <string_view>

namespace bw::bench {

// Takes "<prefix><value>" (for example "--lines=" and a file) out of the arguments, which Google
// Benchmark would otherwise refuse as unknown, and gives back the value (empty when absent).
inline QString takeOption(int &argc, char **argv, std::string_view prefix)
{
    QString value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(prefix)) {
            value = QString::fromLocal8Bit(argument.substr(prefix.size()));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return value;
}

// The value of an option, else of the environment variable; empty when neither is set.
inline QString optionOrEnvironment(int &argc, char **argv, std::string_view prefix, const char *variable)
{
    if (QString fromOption = takeOption(argc, argv, prefix); !fromOption.isEmpty()) {
        return fromOption;
    }
    return qEnvironmentVariable(variable);
}

} // namespace bw::bench
