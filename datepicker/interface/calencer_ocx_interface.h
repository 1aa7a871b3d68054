/* How a host reaches the date picker of the Dayplate library: its class, the program
 * identifier it is registered under, and the dispatch identifiers of its members. */
#ifndef DAYPLATE_CALENCER_OCX_INTERFACE_H
#define DAYPLATE_CALENCER_OCX_INTERFACE_H

#include "datepicker/interface/inproc_server_abi.h"

#define CALENCER_OCX_PROGID "Dayplate.CalencerOCX"

/* {3F7B9C21-5D84-4E6A-A1C3-8B2E6F40D915} */
#define CALENCER_OCX_CLSID_INIT \
  {0x3F7B9C21u, 0x5D84u, 0x4E6Au, {0xA1u, 0xC3u, 0x8Bu, 0x2Eu, 0x6Fu, 0x40u, 0xD9u, 0x15u}}

/* Members of the default interface. */
#define CALENCER_OCX_DISPID_PDATE1 ((int32_t)0x4003000A)
#define CALENCER_OCX_DISPID_VALUE ((int32_t)0x68030001)
#define CALENCER_OCX_DISPID_VISIBLE ((int32_t)0x68030000)
#define CALENCER_OCX_DISPID_SETUPCALENDER ((int32_t)0x60030003)

/* Events. */
#define CALENCER_OCX_DISPID_CLICK ((int32_t)1)

#endif
