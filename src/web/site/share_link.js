// SPDX-License-Identifier: GPL-2.0-or-later
// A link that opens the game's page on a series: the series text itself, deflated
// and in base64url, in the address's fragment, which the browser never sends to a
// server. The puzzle tool's `link` writes the same links.

// Browsers take addresses of some 2 MB at the most.
export const MOST_LINK_CHARS = 2000000;

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

function toBase64url(bytes) {
  let out = '';
  let bits = 0;
  let held = 0;
  for (const byte of bytes) {
    bits = ((bits << 8) | byte) & 0xffffff;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += ALPHABET[(bits >> held) & 0x3f];
    }
  }
  if (held > 0) out += ALPHABET[(bits << (6 - held)) & 0x3f];
  return out;
}

function fromBase64url(text) {
  const out = new Uint8Array(Math.floor((text.length * 6) / 8));
  let bits = 0;
  let held = 0;
  let at = 0;
  for (const c of text) {
    const value = ALPHABET.indexOf(c);
    if (value < 0) return null;
    bits = ((bits << 6) | value) & 0xffffff;
    held += 6;
    if (held >= 8) {
      held -= 8;
      out[at++] = (bits >> held) & 0xff;
    }
  }
  return out.subarray(0, at);
}

async function deflated(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Inflates at most `mostBytes`: a link that would give more is refused before it
// can fill the tab's memory.
async function inflated(bytes, mostBytes) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const parts = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > mostBytes) {
      reader.cancel();
      throw new Error('its series is larger than ' + mostBytes / (1024 * 1024) + ' MiB');
    }
    parts.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

// The link to `siteAddress` (its own fragment dropped) that carries `text`.
export async function linkOf(siteAddress, text, inOrder) {
  const address = siteAddress.split('#')[0];
  const series = toBase64url(await deflated(new TextEncoder().encode(text)));
  return address + '#series=' + series + (inOrder ? '&order=file' : '');
}

// Whether an address's fragment carries a series at all.
export function carriesSeries(fragment) {
  return /^#?(.*&)?series=/.test(fragment);
}

// The series a fragment carries: its bytes and whether it is to be dealt in order.
// A damaged or oversized one is an Error that says so.
export async function seriesOfFragment(fragment, mostBytes) {
  if (fragment.length > MOST_LINK_CHARS) throw new Error('the link is longer than any browser keeps');
  const fields = fragment.replace(/^#/, '').split('&');
  const series = fields.find((field) => field.startsWith('series='));
  if (!series) throw new Error('the link carries no series');
  const bytes = fromBase64url(series.slice('series='.length));
  if (!bytes) throw new Error('the link is damaged');
  let text;
  try {
    text = await inflated(bytes, mostBytes);
  } catch (error) {
    throw new Error(error.message.startsWith('its series') ? error.message : 'the link is damaged');
  }
  return { bytes: text, inOrder: fields.includes('order=file') };
}
