/*
 * Gives one HostedControl a face of named members, each passed on as a property or method call
 * with its dispatch identifier. Create builds the wrapper only once the control exists, so the
 * members use control_ without checking it.
 */
#include "platform/control_hosting/calencer_ocx_host.h"

#include "datepicker/interface/calencer_ocx_interface.h"

namespace umbrane {

std::unique_ptr<CalencerOCXHost> CalencerOCXHost::Create(QWidget* container, QString* failure,
                                                         const QString& registryPath) {
  auto control = HostedControl::Create(QStringLiteral(CALENCER_OCX_PROGID), container, failure,
                                       registryPath);
  if (!control) return nullptr;
  // The constructor is private and out of reach of std::make_unique, hence the plain new.
  return std::unique_ptr<CalencerOCXHost>(new CalencerOCXHost(std::move(control)));
}

CalencerOCXHost::CalencerOCXHost(std::unique_ptr<HostedControl> control)
    : control_(std::move(control)) {}

// A refused read gives an invalid QVariant and so an empty string, which the caller cannot tell
// from an empty value.
QString CalencerOCXHost::Value() const {
  return control_->Property(CALENCER_OCX_DISPID_VALUE).toString();
}

bool CalencerOCXHost::SetValue(const QString& text) {
  return control_->SetProperty(CALENCER_OCX_DISPID_VALUE, text);
}

bool CalencerOCXHost::Visible() const {
  return control_->Property(CALENCER_OCX_DISPID_VISIBLE).toBool();
}

bool CalencerOCXHost::SetVisible(bool visible) {
  return control_->SetProperty(CALENCER_OCX_DISPID_VISIBLE, visible);
}

QString CalencerOCXHost::pDate1() const {
  return control_->Property(CALENCER_OCX_DISPID_PDATE1).toString();
}

bool CalencerOCXHost::SetpDate1(const QString& text) {
  return control_->SetProperty(CALENCER_OCX_DISPID_PDATE1, text);
}

bool CalencerOCXHost::SetUpCalender(const QString& Date1) {
  return control_->CallMethod(CALENCER_OCX_DISPID_SETUPCALENDER, {Date1});
}

// The control has a single handler slot, so a second call replaces the first handler. Events with
// another identifier are dropped here.
void CalencerOCXHost::OnClick(std::function<void()> handler) {
  control_->SetEventHandler([handler = std::move(handler)](int32_t eventId) {
    if (eventId == CALENCER_OCX_DISPID_CLICK && handler) handler();
  });
}

}  // namespace umbrane
