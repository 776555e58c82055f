/*
 * Publishes the panel's layout and button properties for form files and the designer, and starts a
 * new panel with the values declared there as defaults.
 */
#include "ui/controls/Ctl_flowpanel.h"

void TCTL_FlowPanel::Publish(System::Typinfo::TPublisher<TCTL_FlowPanel>& p) {
  // The defaults must match the constructor and the field initialisers: a property equal to its
  // default is left out of a saved form, so a different starting value would come back instead.
  p.Prop(u"Align", &TCTL_FlowPanel::Align, &TCTL_FlowPanel::SetAlign).Default(Vcl::Controls::alTop);
  p.Prop(u"BevelOuter", &TCTL_FlowPanel::BevelOuter, &TCTL_FlowPanel::SetBevelOuter).Default(Vcl::Extctrls::bvNone);
  p.Prop(u"ShowCaption", &TCTL_FlowPanel::ShowCaption, &TCTL_FlowPanel::SetShowCaption).Default(false);
  p.Prop(u"ButtonHeight", &TCTL_FlowPanel::ButtonHeight, &TCTL_FlowPanel::SetButtonHeight).Default(22);
  p.Prop(u"ButtonWidth", &TCTL_FlowPanel::ButtonWidth, &TCTL_FlowPanel::SetButtonWidth).Default(23);
  p.Prop(u"Flat", &TCTL_FlowPanel::Flat, &TCTL_FlowPanel::SetFlat).Default(true);
  p.Prop(u"Transparent", &TCTL_FlowPanel::Transparent, &TCTL_FlowPanel::SetTransparent).Default(false);
  p.Prop(u"Customizable", &TCTL_FlowPanel::Customizable, &TCTL_FlowPanel::SetCustomizable).Default(false);
}

TCTL_FlowPanel::TCTL_FlowPanel(System::Classes::TComponent* owner) : TFlowPanel(owner) {
  SetAlign(Vcl::Controls::alTop);
  SetShowCaption(false);
  SetBevelOuter(Vcl::Extctrls::bvNone);
}
