/*
 * Builds the command lines, failure texts, program box text, menu captions and scan depth that the
 * launchers and the drives menu use, from the text the user typed; nothing here touches the
 * platform. Command lines are plain concatenations, with a default program or a fixed prefix in
 * front when needed, and the wide and narrow forms share templates so both widths come out the
 * same.
 */
#include "LaunchText.h"

#include <algorithm>

#include "CommaList.h"

namespace {

std::string WithProgram(const std::string& program, const char* fallback, const std::string& argument)
{
    // The fallback already ends in a blank, so it is joined to the argument without another one.
    if (IsBlank(program))
        return fallback + argument;
    return program + " " + argument;
}

}  // namespace

std::string MSDOSCommandLine(const std::string& program, const std::string& parameters)
{
    return WithProgram(program, kDefaultInterpreter, parameters);
}

std::string TelnetCommandLine(const std::string& program, const std::string& site)
{
    return WithProgram(program, kDefaultTelnetClient, site);
}

namespace {

// One text for both widths: the prefix is plain ASCII.
template <typename String>
String PrefixOf(const char* prefix)
{
    // Each ASCII byte is widened character by character, so one prefix serves std::string and
    // WideString alike.
    return String(prefix, prefix + std::char_traits<char>::length(prefix));
}

// The explorer takes a comma on its command line for the end of a switch
// of its own, so the path goes in double quotes.
template <typename String>
String ExplorerLine(const String& path)
{
    const String quote(1, '"');
    return PrefixOf<String>(kExplorerPrefix) + quote + path + quote;
}

template <typename String>
String CaptionOf(const String& name)
{
    String caption;
    caption.reserve(name.size());
    // Every "&" is written twice: "A&B" becomes "A&&B", so the menu shows one ampersand and no
    // access key.
    for (const auto c : name) {
        caption += c;
        if (c == '&')
            caption += c;
    }
    return caption;
}

}  // namespace

std::string ExplorerCommandLine(const std::string& path)
{
    return ExplorerLine(path);
}

WideString ExplorerCommandLine(const WideString& path)
{
    return ExplorerLine(path);
}

std::string ComSpecCommandLine(const std::string& comSpec, const std::string& parameters)
{
    if (IsBlank(comSpec))
        return "";
    // The interpreter path is quoted as a program box would quote it, so a ComSpec under a
    // directory with blanks still starts as one program.
    return MSDOSCommandLine(ProgramBoxText(comSpec), parameters);
}

std::string LaunchFailureText(const std::string& commandLine, const std::string& reason, const std::string& advice,
                              const char* heading)
{
    std::string shown = commandLine.substr(0, kShownCommandLine);
    if (shown.size() < commandLine.size())
        shown += "...";
    // The system's messages end in a line break of their own.
    std::string because = reason;
    // Every trailing byte at or below a blank is dropped, so "Access is denied.\r\n" ends at the
    // full stop.
    while (!because.empty() && static_cast<unsigned char>(because.back()) <= ' ')
        because.pop_back();
    std::string text = heading + ("\n\n" + shown) + "\n\n" + because;
    if (!advice.empty())
        text += "\n\n" + advice;
    return text;
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    // The last backslash decides: "C:\a\b.exe" gives "C:\a\".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string ProgramBoxText(const std::string& chosenPath)
{
    // An empty path has no blank and returns here, before front() is reached.
    if (chosenPath.find(' ') == std::string::npos || chosenPath.front() == '"')
        return chosenPath;
    return '"' + chosenPath + '"';
}

bool IsBadDrive(const std::string& badDriveText, char smallLetter)
{
    return badDriveText.find(smallLetter) != std::string::npos;
}

std::string MenuCaption(const std::string& name)
{
    return CaptionOf(name);
}

WideString MenuCaption(const WideString& name)
{
    return CaptionOf(name);
}

int ScanDepth(int value)
{
    // Values outside the range are pulled to its ends: 70 gives 50, -3 gives 0.
    return std::clamp(value, 0, kMaxScanDepth);
}
