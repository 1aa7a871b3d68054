// The per-user control registry as another program may have left it: any bytes. The input's
// first byte gives the length of a library path taken from the bytes after it (which need
// not be text); the rest is the registry. Registering our class gives back the values it
// set, twice changes nothing, and keeps every other line byte for byte: without our records
// the text is what it was (but for the LF a last line needs before a record is appended).

#include <cstddef>
#include <cstdint>

#include "datepicker/registry/control_registry.h"
#include "fuzz_check.h"

namespace {

using namespace dayplate;

QByteArray WithFinalLineFeed(QByteArray text) {
  if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
  return text;
}

QByteArray OtherLines(const QByteArray& text, const QList<QByteArray>& keys) {
  return WithFinalLineFeed(WithoutRegistryRecords(text, keys).value_or(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pathLength = std::min<std::size_t>(data[0] % 64, size - 1);
  QByteArray path = "/" + QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(pathLength));
  path.replace('\n', '_').replace('\r', '_');
  const QByteArray text(reinterpret_cast<const char*>(data + 1 + pathLength),
                        static_cast<qsizetype>(size - 1 - pathLength));

  const InprocGuid classId = {0x3F7B9C21u, 0x5D84u, 0x4E6Au, {0xA1u, 0xC3u, 0x8Bu, 0x2Eu, 0x6Fu, 0x40u, 0xD9u, 0x15u}};
  const QList<RegistryRecord> records = RecordsOf({QStringLiteral("Dayplate.CalencerOCX"), classId, path});
  const QList<QByteArray> keys = KeysOf(QStringLiteral("Dayplate.CalencerOCX"), classId);
  for (const RegistryRecord& record : records) UMBRANE_FUZZ_CHECK(FaultOf(record) == RecordFault::kNone);

  const QByteArray registered = WithRegistryRecords(text, records);
  for (const RegistryRecord& record : records) UMBRANE_FUZZ_CHECK(RegistryValue(registered, record.first) == record.second);
  UMBRANE_FUZZ_CHECK(WithRegistryRecords(registered, records) == registered);

  if (text.isEmpty()) {
    UMBRANE_FUZZ_CHECK(OtherLines(registered, keys) == RegistryFileHeader() + '\n');
  } else {
    UMBRANE_FUZZ_CHECK(OtherLines(registered, keys) == OtherLines(text, keys));
  }
  // Without our records beforehand, the old text is kept whole at the start.
  bool hadOurs = false;
  for (const QByteArray& key : keys) hadOurs = hadOurs || RegistryValue(text, key).has_value();
  if (!hadOurs) UMBRANE_FUZZ_CHECK(registered.startsWith(WithFinalLineFeed(text)));
  return 0;
}
