// line-data-tool: the building-line editor's line-data reader and writer from the command
// line, for checking them on files from elsewhere.
//
//   line-data-tool roundtrip IN OUT   reads IN into empty tables as the editor reads a file
//                                     and writes OUT as the editor saves one
//   line-data-tool sample N OUT       writes the editor's sample set N (1 or 2)
//
// Exit 0 on success; 2 with one line on standard error for a bad command line or a file the
// reader refuses (one it cannot read, or one that holds no line data); 1 when OUT cannot be
// written (it is then unchanged, also when it is not a regular file or may not be written)
// or the machine fails the run (no memory left).
// IN and OUT are taken as the bytes given, which need not be valid text; an OUT that is a
// symbolic link stays one and the file it points to is written. A line names a file as
// safefile::NameInMessage spells it, so a newline or a byte that is not UTF-8 in a name
// neither breaks the line nor reads as another name.

#include <QByteArray>
#include <QString>

#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "datafiles/line_data_file.h"
#include "safefile/name_in_message_bytes.h"
#include "safefile/process_start.h"
#include "safefile/save_file_atomically.h"
#include "samples/sample_line_data.h"

namespace {

constexpr int kRefused = 2;
constexpr int kNotWritten = 1;

int Fail(int code, const std::string& message) {
  std::cerr << "line-data-tool: " << message << '\n';
  return code;
}

int Usage() {
  return Fail(kRefused, "usage: line-data-tool roundtrip IN OUT | line-data-tool sample 1|2 OUT");
}

// Loads what was read into empty tables and saves it as the editor's writer writes it.
int Write(const umbrane::LineDataRead& read, const std::string& out) {
  const umbrane::LineDataModel model = umbrane::ModelOf(read);
  const std::string bytes = umbrane::WriteLineDataText(model.header, *model.buildings, *model.walls);
  QString failure;
  if (!safefile::SaveFileAtomicallyAtPathBytes(QByteArray(out.data(), static_cast<qsizetype>(out.size())),
                                              QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                              &failure)) {
    return Fail(kNotWritten, "cannot write " + safefile::NameInMessageBytes(out) + ": " + failure.toStdString());
  }
  return 0;
}

int Run(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  const std::string out = argv[3];
  if (command == "roundtrip") {
    const std::optional<umbrane::LineDataRead> read = umbrane::ReadLineDataFile(argv[2]);
    if (!read) return Fail(kRefused, "cannot read " + safefile::NameInMessageBytes(argv[2]));
    return Write(*read, out);
  }
  if (command == "sample") {
    const std::string set = argv[2];
    const std::optional<umbrane::LineDataRead> read =
        set == "1" || set == "2" ? umbrane::ReadSampleLineData(set[0] - '0') : std::nullopt;
    if (!read) return Fail(kRefused, "no sample set " + safefile::NameInMessageBytes(set) + " (there are sets 1 and 2)");
    return Write(*read, out);
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the save, which leaves OUT as it was, instead of killing
  // the tool halfway; and no file the tool opens takes the number of a closed standard
  // stream, where a message would be written into it.
  safefile::PrepareProcess();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // The save is all or nothing, so OUT is as it was.
    return Fail(kNotWritten, "not enough memory; nothing was written");
  } catch (const std::exception& error) {
    // Nothing else is thrown on purpose; whatever is ends in one line all the same, never
    // in the runtime's abort.
    return Fail(kNotWritten, error.what());
  }
}
